#pragma once

#include "entities/PointMorph.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

// A shard of a collected orb: bursts out, slows, then homes onto the ship ever faster.
struct ShiftShard {
    explicit ShiftShard(const sf::Vector2f& position);
    void update(const sf::Vector2f& target);

    sf::Vector2f position;
    sf::CircleShape shape;
    bool collected = false;
    sf::Vector2f velocity;
    float radius = 8.f;
    PointMorph morph;
    bool homing = false;
    float speed = 0.f;

private:
    void slowBurst();
    void homeOn(const sf::Vector2f& target);
};
