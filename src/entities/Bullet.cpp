/*
 * Builds a projectile from its type and moves it one step per update. The type picks speed,
 * colour, spin and trail from a table, and the number of corners separately. Each update moves
 * first, then marks the bullet dead if it is far outside, reflects it if it still bounces, and may
 * ask the bus for a trail particle. Removing a dead bullet is left to the owner.
 */
#include "entities/Bullet.hpp"

#include "entities/Geometry.hpp"
#include "entities/Palette.hpp"
#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"

#include <cstdlib>

namespace {
constexpr float Margin = 20.f;
constexpr int MaxBounces = 3;
constexpr int FirstTrailInterval = 2;
constexpr std::size_t RoundPoints = 30;
// A ship bullet draws its corners: 2 stands for a round one.
constexpr int CornerDraws = 5;
constexpr int CornerOffset = 2;
constexpr std::size_t RoundShotPoints = 90;

struct BulletLook {
    float speed;
    sf::Color fill;
    float spin; // degrees per step
    bool trail;
};

// Indexed by BulletType.
const BulletLook Looks[] = {
    {16.f, palette::Grey, 0.f, false}, // PlayerBullet
    {7.f, palette::Red, 4.f, true},    // EnemyBullet
};
constexpr std::size_t EnemyBulletPoints = 4;

// An unlisted type falls back to the ship bullet's row, so the index stays inside the table.
const BulletLook& lookOf(int type) {
    return Looks[type == BulletType::EnemyBullet ? BulletType::EnemyBullet
                                                 : BulletType::PlayerBullet];
}

std::size_t drawShotPoints() {
    // The draw gives 2 to 6: a 2 becomes a circle of 90 points, while 3 to 6 are used as polygon
    // corners.
    const int corners = std::rand() % CornerDraws + CornerOffset;
    return corners == CornerOffset ? RoundShotPoints : static_cast<std::size_t>(corners);
}

std::size_t pointsOf(int type) {
    switch (type) {
    case BulletType::PlayerBullet:
        // uncovered: ShipBulletLooksAndDrawsItsCornersOnce -- mull-ignore-next: cxx_replace_scalar_call
        return drawShotPoints();
    case BulletType::EnemyBullet:
        return EnemyBulletPoints;
    default:
        return RoundPoints;
    }
}
} // namespace

Bullet::Bullet(int type, const sf::Vector2f& position, float angle, float radius, bool bouncing)
    : position(position), angle(angle), radius(radius), type(type), bouncing(bouncing),
      shape(0.f, RoundPoints), trailInterval(FirstTrailInterval) {
    const BulletLook& look = lookOf(type);
    speed = look.speed;
    shape.setPointCount(pointsOf(type));
    shape.setFillColor(look.fill);

    // The course is fixed here. Spin later turns only the shape, and a bounce flips velocity but
    // leaves angle as it was.
    velocity = geo::headingVector(angle) * speed;

    shape.setRadius(radius);
    // The origin at the centre lets the shape turn in place and makes position its middle.
    shape.setOrigin(radius, radius);
    shape.setRotation(angle);
    shape.setPosition(position);
}

void Bullet::update(MessageBus& bus) {
    position += velocity;
    shape.setPosition(position);
    const BulletLook& look = lookOf(type);
    if (look.spin != 0.f) {
        shape.rotate(look.spin);
    }
    leaveArena();
    if (bouncing) {
        bounce();
    }
    if (look.trail) {
        dropTrail(bus);
    }
}

void Bullet::leaveArena() {
    // The margin exceeds the ship bullet's 16 pixels per step, so a bouncing one is reflected
    // before it can count as gone: from x = 5 flying straight left it reaches -11, turns, and is
    // back at 5.
    if (position.x < -Margin || position.x > geo::ArenaWidth + Margin || position.y < -Margin ||
        position.y > geo::ArenaHeight + Margin) {
        dead = true;
    }
}

void Bullet::bounce() {
    // Both walls of a corner count; the position stays outside and the next steps bring it in.
    if (position.x <= 0.f || position.x >= geo::ArenaWidth) {
        velocity.x = -velocity.x;
        ++bounces;
    }
    if (position.y <= 0.f || position.y >= geo::ArenaHeight) {
        velocity.y = -velocity.y;
        ++bounces;
    }
    // The fourth reflection still happens, then the bullet flies on through the next wall and dies
    // past the margin.
    if (bounces > MaxBounces) {
        bouncing = false;
    }
}

void Bullet::dropTrail(MessageBus& bus) {
    // A puff comes on the update after the timer reaches the interval: with intervals 2, 3, 4 and
    // 6, on updates 3, 7, 12 and 19.
    if (trailTimer < trailInterval) {
        ++trailTimer;
        return;
    }
    trailTimer = 0;
    Message particle(msg::CreateParticle);
    particle.setParam(param::Position, position);
    bus.send(particle);
    // The puffs thin out: each gap is half as long again as the last.
    trailInterval += trailInterval / 2;
}
