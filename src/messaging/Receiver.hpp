#pragma once

class Message;
class MessageBus;

// Anything on the bus: returns true when it handled the message and the dispatch must stop.
// A receiver leaves its bus when it is destroyed, so the bus never calls into freed memory,
// even when a screen is replaced or a receiver dies in the middle of a send.
class Receiver {
public:
    virtual bool receive(Message& message) = 0;

protected:
    Receiver() = default;
    // A copy starts on no bus; an assignment keeps the place the receiver already has.
    Receiver(const Receiver&) noexcept {}
    Receiver& operator=(const Receiver&) noexcept { return *this; }
    ~Receiver();

private:
    friend class MessageBus;
    MessageBus* registeredBus = nullptr;
};
