#include "entities/Enemy.hpp"

#include "entities/Bullet.hpp"
#include "entities/BulletRequest.hpp"
#include "entities/Geometry.hpp"
#include "messaging/MessageBus.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float BulletRadius = 10.f;

constexpr float SquareGreySwell = 10.f;
constexpr float SquareRedSwell = 8.f;

constexpr float ChargeThickening = 3.f; // px of grey outline per second
constexpr float QuarterTurn = static_cast<float>(geo::Pi / 2.0);
constexpr float VolleyEvery = 2.5f;
constexpr float VolleySpread = 15.f;
constexpr int VolleySize = 3;

constexpr float PulseExponent = 3.5f;
constexpr float RestSeconds = 2.f;
constexpr int ShakeStep = 5;
constexpr float AimFrom = 1.7f;
constexpr float AimUntil = 1.8f;
constexpr float WallMargin = 5.f;
constexpr int RingSize = 16;
constexpr float RingStep = 22.5f;

// 0 during the first second of rest, 0 or 5 during the second.
float shakeOffset(float t) {
    // equivalent: at 0 both ways give no whole second -- mull-ignore-next: cxx_gt_to_ge
    const int wholeSeconds = t > 0.f ? static_cast<int>(t) : 0;
    return static_cast<float>(std::rand() % (wholeSeconds + 1) * ShakeStep);
}

bool pastWall(const sf::Vector2f& p) {
    return p.x <= -WallMargin || p.x >= geo::ArenaWidth + WallMargin || p.y <= -WallMargin ||
           p.y >= geo::ArenaHeight + WallMargin;
}
} // namespace

float Enemy::seconds() const {
    return clock.getElapsedTime().asSeconds();
}

void Enemy::update(const sf::Vector2f& target, MessageBus& bus) {
    position += velocity;
    for (sf::CircleShape& shape : shapes) {
        shape.setPosition(position);
    }
    switch (kind) {
    case EnemyKind::Square:
        // uncovered: SquareWalksStraightAtTheShipWithSwellingOutlines -- mull-ignore-next: cxx_remove_void_call
        walkAt(target);
        break;
    case EnemyKind::Triangle:
        // uncovered: TriangleFiresItsFanAtTwoAndAHalfSecondsNotBefore -- mull-ignore-next: cxx_remove_void_call
        circleAround(target, bus);
        break;
    case EnemyKind::Circle:
        // uncovered: CircleRestsShakesAimsInItsWindowThenCharges -- mull-ignore-next: cxx_remove_void_call
        chargeAcross(target, bus);
        break;
    default:
        break;
    }
}

void Enemy::walkAt(const sf::Vector2f& target) {
    const EnemyData& data = EnemyKind::data(kind);
    greyOutline().rotate(data.greySpin);
    redOutline().rotate(data.redSpin);
    // The origins stay put, so the swelling outlines grow towards the lower right.
    greyOutline().setRadius(radius + SquareGreySwell * std::sin(seconds()));
    redOutline().setRadius(radius + SquareRedSwell * std::cos(seconds()));
    velocity = geo::polar(geo::angleTowards(position, target), data.speed);
}

void Enemy::circleAround(const sf::Vector2f& target, MessageBus& bus) {
    const EnemyData& data = EnemyKind::data(kind);
    greyOutline().rotate(data.greySpin);
    redOutline().rotate(data.redSpin);
    // The grey outline thickens while the next volley charges, and no further: after a pause the
    // clock may read far past the volley, which fires in this very step.
    const float thickening = ChargeThickening * std::min(seconds(), VolleyEvery);
    greyOutline().setOutlineThickness(thickening);
    velocity = geo::polar(geo::angleTowards(position, target) + QuarterTurn, data.speed);
    // The outlines keep this step's unclamped position until the next step.
    geo::clampToArena(position);

    if (seconds() >= VolleyEvery) {
        const float atShip = geo::headingTowards(position, target);
        for (int i = 0; i < VolleySize; ++i) {
            fireBullet(bus, atShip - VolleySpread + VolleySpread * static_cast<float>(i));
        }
        clock.restart();
    }
}

void Enemy::chargeAcross(const sf::Vector2f& target, MessageBus& bus) {
    // The red outline pulses faster and faster as the clock runs.
    const double pulse = std::pow(static_cast<double>(seconds()), PulseExponent);
    const float scale = static_cast<float>(std::fabs(std::sin(pulse)));
    redOutline().setScale(scale, scale);

    if (seconds() < RestSeconds) {
        if (resting) {
            rest(target);
            return;
        }
    } else if (resting) {
        // A pause, a hit-stop or a long frame can jump the whole aiming window; the charge
        // then aims at the ship where it is now rather than keep an old or empty course.
        if (!aimTaken) {
            aimAt(target);
        }
        clock.restart();
        velocity = chargeVelocity;
        resting = false;
    }
    if (pastWall(position)) {
        hitWall(bus);
    }
}

void Enemy::rest(const sf::Vector2f& target) {
    const float shakeX = shakeOffset(seconds());
    const float shakeY = shakeOffset(seconds());
    for (sf::CircleShape& shape : shapes) {
        shape.move(shakeX, shakeY);
    }
    // The aim is taken again on every step of the window; the ship may dodge after it closes.
    const float t = seconds();
    if (t >= AimFrom && t <= AimUntil) {
        aimAt(target);
    }
}

void Enemy::aimAt(const sf::Vector2f& target) {
    chargeVelocity = geo::polar(geo::angleTowards(position, target), EnemyKind::data(kind).speed);
    aimTaken = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
}

void Enemy::hitWall(MessageBus& bus) {
    resting = true;
    aimTaken = false;
    velocity = sf::Vector2f();
    geo::clampToArena(position);
    clock.restart();
    bouncedOffPlayer = false;
    // one-name: CircleHitsTheWallOnlyFiveBeyondItThenFiresARing -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundCircleWall);
    for (int i = 0; i < RingSize; ++i) {
        fireBullet(bus, RingStep * static_cast<float>(i));
    }
}

void Enemy::fireBullet(MessageBus& bus, float angle) const {
    requestBullet(bus, BulletType::EnemyBullet, position, angle, BulletRadius);
}
