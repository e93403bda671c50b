#include "entities/ShiftShard.hpp"

#include "entities/Geometry.hpp"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float ShardRadius = 8.f;
constexpr float OutlineThickness = 5.f;
constexpr float SpinDegrees = 2.f;
constexpr int BurstDirections = 361;
constexpr double BurstSpeed = 10.0;
constexpr float BurstSlowdown = 1.1f;
constexpr float HomingAcceleration = 0.5f;
const sf::Color Green(131, 242, 117, 255);

bool insideUnit(float value) {
    return value > -1.f && value < 1.f;
}
} // namespace

ShiftShard::ShiftShard(const sf::Vector2f& position) : position(position), radius(ShardRadius) {
    const double burst = (std::rand() % BurstDirections) * geo::Pi / 180.0;
    velocity = sf::Vector2f(static_cast<float>(BurstSpeed * std::cos(burst)),
                            static_cast<float>(BurstSpeed * std::sin(burst)));

    shape.setOutlineColor(Green);
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineThickness(OutlineThickness);
    shape.setOrigin(radius, radius);
    shape.setRadius(radius);
    shape.setPosition(position);
    shape.setPointCount(static_cast<std::size_t>(morph.pointCount));
}

void ShiftShard::update(const sf::Vector2f& target) {
    shape.setPointCount(static_cast<std::size_t>(morph.step()));
    if (!homing) {
        slowBurst();
    } else {
        homeOn(target);
    }
    position += velocity;
    shape.setPosition(position);
    shape.rotate(SpinDegrees);
}

void ShiftShard::slowBurst() {
    velocity /= BurstSlowdown;
    // The switch only takes effect next step: this step still drifts with the burst.
    if (insideUnit(velocity.x) && insideUnit(velocity.y)) {
        homing = true;
    }
}

void ShiftShard::homeOn(const sf::Vector2f& target) {
    speed += HomingAcceleration;
    velocity = geo::polar(geo::angleTowards(position, target), speed);
}
