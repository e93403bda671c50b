/*
 * Destruction takes the receiver off its bus, unless it has none or the bus died first.
 */
#include "messaging/Receiver.hpp"

#include "messaging/MessageBus.hpp"

Receiver::~Receiver() {
    if (registeredBus != nullptr) {
        // one-name: ADestroyedReceiverLeavesTheBusAndTheOthersKeepTheirOrder -- mull-ignore-next: cxx_remove_void_call
        registeredBus->removeReceiver(this);
    }
}
