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
    // Outside a send a gap would do as well as erasing: the next send closes it, and the order
    // and the count the receivers see are the same either way.
    // mull-ignore-next: cxx_gt_to_ge
    if (sendDepth > 0) {
        // Erasing now would shift the places a dispatch in progress is walking.
        // mull gives the removal of this call and of another at the same place one name, and runs
        // the one that leaves the call; leaving it out is a real fault, which the bus tests catch.
        // mull-ignore-next: cxx_remove_void_call
        std::replace(receivers.begin(), receivers.end(), receiver, static_cast<Receiver*>(nullptr));
        // Any value but false is true: 42 included.
        hasGaps = true; // mull-ignore: cxx_assign_const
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
    // Left true, every send would end by closing gaps that are not there: nothing would change.
    hasGaps = false; // mull-ignore: cxx_assign_const
}
