#pragma once

class Message;

// Anything on the bus: returns true when it handled the message and the dispatch must stop.
class Receiver {
public:
    virtual bool receive(Message& message) = 0;

protected:
    ~Receiver() = default;
};
