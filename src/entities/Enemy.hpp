#pragma once

#include "entities/EnemyData.hpp"
#include "platform/Clock.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

#include <deque>

class MessageBus;

namespace sf {
class RenderTarget;
}

// An enemy of one of three kinds; its timing reads a real-time clock.
struct Enemy {
    Enemy(const sf::Vector2f& position, int kind);
    void buildShapes();
    void update(const sf::Vector2f& target, MessageBus& bus);
    void draw(sf::RenderTarget& target) const;

    sf::Vector2f position;
    sf::Vector2f velocity;
    // buildShapes, which the constructor calls, sets the radius and health of the kind.
    float radius;
    int kind;
    std::deque<sf::CircleShape> shapes; // grey outline, then red
    float health;
    bool dead = false;
    Clock clock;
    bool resting = true;
    sf::Vector2f chargeVelocity;
    // Whether this rest's aim was taken; a rest whose aiming window was jumped aims at launch.
    bool aimTaken = false;
    bool bouncedOffPlayer = false;

private:
    float seconds() const;
    sf::CircleShape& greyOutline() { return shapes[0]; }
    sf::CircleShape& redOutline() { return shapes[1]; }
    void walkAt(const sf::Vector2f& target);
    void circleAround(const sf::Vector2f& target, MessageBus& bus);
    void chargeAcross(const sf::Vector2f& target, MessageBus& bus);
    void rest(const sf::Vector2f& target);
    void aimAt(const sf::Vector2f& target);
    void hitWall(MessageBus& bus);
    void fireBullet(MessageBus& bus, float angle) const;
};
