#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace ParticleType {
constexpr int Trail = 0;
constexpr int Debris = 1;
} // namespace ParticleType

// A fading dot: a bullet's trail puff or an enemy's death debris. Its per-step motion and
// fading belong to the play screen's update.
struct Particle {
    Particle(const sf::Vector2f& position, int type);

    sf::Vector2f position;
    sf::Vector2f velocity;
    sf::CircleShape shape;
    sf::Color colour;
    int age = 0;
    int lifetime = 0;
    bool dead = false;
    int type = ParticleType::Trail;
};
