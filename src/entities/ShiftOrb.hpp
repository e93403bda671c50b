#pragma once

#include "entities/PointMorph.hpp"
#include "platform/Clock.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

// The green pickup that changes the ship's form.
struct ShiftOrb {
    explicit ShiftOrb(const sf::Vector2f& position);
    void update();

    sf::Vector2f position;
    float radius = 18.f;
    sf::CircleShape shape;
    bool collected = false;
    PointMorph morph;
    Clock clock;
};
