#include "messaging/MessageBus.hpp"

#include "messaging/Message.hpp"
#include "messaging/Receiver.hpp"

void MessageBus::addReceiver(Receiver* receiver) {
    receivers.push_back(receiver);
}

void MessageBus::send(Message& message) {
    // Receivers appended during this dispatch are not part of it.
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (receivers[i]->receive(message)) {
            return;
        }
    }
}
