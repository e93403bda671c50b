#include "messaging/Receiver.hpp"

#include "messaging/MessageBus.hpp"

Receiver::~Receiver() {
    if (registeredBus != nullptr) {
        // mull's removal of a call made in a noexcept destructor still makes the call (its
        // mutant only drops the call's handler); leaving it out is a real fault, which the bus
        // tests catch.
        // mull-ignore-next: cxx_remove_void_call
        registeredBus->removeReceiver(this);
    }
}
