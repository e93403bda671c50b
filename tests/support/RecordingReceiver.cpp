/*
 * Copies a message's parameters out as it arrives and appends them to a list, which named() later
 * filters by id in order of arrival.
 */
#include "support/RecordingReceiver.hpp"

#include "messaging/Names.hpp"

namespace {
// An absent parameter becomes nullopt, so a test can tell it from one that carried zero or false.
template <typename T> std::optional<T> copyOf(const Message& message, const char* name) {
    const T* value = message.getParam<T>(name);
    return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}
} // namespace

bool RecordingReceiver::receive(Message& message) {
    RecordedMessage copy;
    copy.id = message.id;
    copy.type = copyOf<int>(message, param::Type);
    copy.pos = copyOf<sf::Vector2f>(message, param::Position);
    copy.angle = copyOf<float>(message, param::Angle);
    copy.radius = copyOf<float>(message, param::Radius);
    copy.bouncing = copyOf<bool>(message, param::Bouncing);
    copy.six = copyOf<bool>(message, param::SplitInSix);
    copy.time = copyOf<int>(message, param::Time);
    copy.value = copyOf<bool>(message, param::Value);
    received.push_back(copy);
    // The hook runs after the copy is stored, so its changes to the message don't reach the
    // record, but it may still set result for this call.
    if (onReceive) {
        onReceive(message);
    }
    return result;
}

std::vector<RecordedMessage> RecordingReceiver::named(std::uint32_t id) const {
    std::vector<RecordedMessage> matching;
    for (const auto& entry : received) {
        if (entry.id == id) {
            matching.push_back(entry);
        }
    }
    return matching;
}
