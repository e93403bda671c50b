/*
 * Packs one shot's values into a message and sends it on the bus.
 */
#include "entities/BulletRequest.hpp"

#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"

void requestBullet(MessageBus& bus, int type, const sf::Vector2f& position, float angle,
                   float radius, std::optional<ShotFlags> flags) {
    Message bullet(msg::CreateBullet);
    bullet.setParam(param::Type, type);
    bullet.setParam(param::Position, position);
    bullet.setParam(param::Angle, angle);
    bullet.setParam(param::Radius, radius);
    // Without flags both parameters are absent from the message, not present and false.
    if (flags) {
        bullet.setParam(param::Bouncing, flags->bouncing);
        bullet.setParam(param::SplitInSix, flags->six);
    }
    bus.send(bullet);
}
