#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

class MessageBus;

namespace BulletType {
constexpr int PlayerBullet = 0;
constexpr int EnemyBullet = 1;
} // namespace BulletType

// One projectile of either side. A type other than the two above is still a whole bullet: it
// looks and flies like a ship bullet (with a plain round shape) but hits nothing.
struct Bullet {
    Bullet(int type, const sf::Vector2f& position, float angle, float radius, bool bouncing);
    void update(MessageBus& bus);

    sf::Vector2f position;
    float angle = 0.f;
    sf::Vector2f velocity;
    float speed = 0.f;
    float radius = 0.f;
    int type = BulletType::PlayerBullet;
    bool bouncing = false;
    int bounces = 0;
    sf::CircleShape shape;
    bool dead = false;
    int trailTimer = 0;
    int trailInterval = 2;

private:
    void leaveArena();
    void bounce();
    void dropTrail(MessageBus& bus);
};
