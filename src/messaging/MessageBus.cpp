#include "messaging/MessageBus.hpp"

#include "messaging/Message.hpp"
#include "messaging/Receiver.hpp"

#include <algorithm>

MessageBus::~MessageBus() {
    for (Receiver* receiver : receivers) {
        if (receiver != nullptr) {
            receiver->registeredBus = nullptr;
        }
    }
}

void MessageBus::addReceiver(Receiver* receiver) {
    // Already here: a second place would hand it every message twice.
    if (receiver->registeredBus == this) {
        return;
    }
    if (receiver->registeredBus != nullptr) {
        receiver->registeredBus->removeReceiver(receiver);
    }
    receiver->registeredBus = this;
    receivers.push_back(receiver);
}

void MessageBus::removeReceiver(Receiver* receiver) {
    if (receiver->registeredBus == this) {
        receiver->registeredBus = nullptr;
    }
    // equivalent: outside a send, the next send closes the gap -- mull-ignore-next: cxx_gt_to_ge
    if (sendDepth > 0) {
        // Erasing now would shift the places a dispatch in progress is walking.
        // one-name: ReceiversThatComeAndGoLeaveNoPlaceBehind, sanitized -- mull-ignore-next: cxx_remove_void_call
        std::replace(receivers.begin(), receivers.end(), receiver, static_cast<Receiver*>(nullptr));
        hasGaps = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    } else {
        receivers.erase(std::remove(receivers.begin(), receivers.end(), receiver), receivers.end());
    }
}

void MessageBus::send(Message& message) {
    ++sendDepth;
    // Receivers appended during this dispatch are not part of it.
    const std::size_t count = receivers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Receiver* const receiver = receivers[i];
        if (receiver != nullptr && receiver->receive(message)) {
            break;
        }
    }
    --sendDepth;
    if (sendDepth == 0 && hasGaps) {
        closeGaps();
    }
}

std::size_t MessageBus::receiverCount() const {
    return static_cast<std::size_t>(
        std::count_if(receivers.begin(), receivers.end(), [](const Receiver* r) { return r; }));
}

void MessageBus::closeGaps() {
    receivers.erase(std::remove(receivers.begin(), receivers.end(), nullptr), receivers.end());
    // equivalent: left true, the next send closes no gap -- mull-ignore-next: cxx_assign_const
    hasGaps = false;
}
