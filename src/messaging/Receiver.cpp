#include "messaging/Receiver.hpp"

#include "messaging/MessageBus.hpp"

Receiver::~Receiver() {
    if (registeredBus != nullptr) {
        registeredBus->removeReceiver(this);
    }
}
