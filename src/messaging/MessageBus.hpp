#pragma once

#include <cstddef>
#include <deque>

class Message;
class Receiver;

// Ordered, synchronous dispatch: every receiver in registration order until one returns true.
class MessageBus {
public:
    MessageBus() = default;
    // Receivers that outlive the bus are told it is gone.
    ~MessageBus();
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    // A receiver is on one bus at a time: adding it here takes it off any other. Adding one
    // that is already here changes nothing, its place included.
    void addReceiver(Receiver* receiver);
    // Called by a receiver's destructor. The others keep their order; during a send the place
    // is only emptied, so the dispatch in progress goes on with the receivers after it.
    void removeReceiver(Receiver* receiver);
    void send(Message& message);
    std::size_t receiverCount() const;

private:
    void closeGaps();

    std::deque<Receiver*> receivers;
    int sendDepth = 0;
    bool hasGaps = false;
};
