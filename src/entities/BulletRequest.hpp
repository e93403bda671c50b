#pragma once

#include <SFML/System/Vector2.hpp>

#include <optional>

class MessageBus;

// The ship's form decides whether its shots bounce off the walls and split in six.
struct ShotFlags {
    bool bouncing = false;
    bool six = false;
};

// Asks the play screen for one bullet with "create bullet". The ship's request carries its
// form's flags; an enemy's carries none.
void requestBullet(MessageBus& bus, int type, const sf::Vector2f& position, float angle,
                   float radius, std::optional<ShotFlags> flags = std::nullopt);
