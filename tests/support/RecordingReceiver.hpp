#pragma once

#include "messaging/Message.hpp"
#include "messaging/Receiver.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What a message carried, copied out so a test can look at it after the send.
struct RecordedMessage {
    std::uint32_t id = 0;
    std::optional<int> type;
    std::optional<sf::Vector2f> pos;
    std::optional<float> angle;
    std::optional<float> radius;
    std::optional<bool> bouncing;
    std::optional<bool> six;
    std::optional<int> time;
    std::optional<bool> value;
};

// A receiver that keeps a copy of every message it sees and returns a chosen result.
class RecordingReceiver : public Receiver {
public:
    bool receive(Message& message) override;

    std::vector<RecordedMessage> received;
    bool result = false;
    std::function<void(Message&)> onReceive;

    std::vector<RecordedMessage> named(std::uint32_t id) const;
};
