#pragma once

#include <cstddef>
#include <deque>

class Message;
class Receiver;

// Ordered, synchronous dispatch: every receiver in registration order until one returns true.
class MessageBus {
public:
    void addReceiver(Receiver* receiver);
    void send(Message& message);
    std::size_t receiverCount() const { return receivers.size(); }

private:
    std::deque<Receiver*> receivers;
};
