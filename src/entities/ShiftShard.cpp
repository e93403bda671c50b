#include "entities/ShiftShard.hpp"

#include "entities/Geometry.hpp"
#include "entities/PickupOutline.hpp"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float ShardRadius = 8.f;
constexpr int BurstDirections = 361;
constexpr double BurstSpeed = 10.0;
constexpr float BurstSlowdown = 1.1f;
constexpr float HomingAcceleration = 0.5f;

// No burst slows onto exactly 1 or -1 (every one of the 361 directions was tried), so
// whether the ends count never matters.
bool insideUnit(float value) {
    // equivalent: no burst slows onto exactly -1 -- mull-ignore-next: cxx_gt_to_ge
    return value > -1.f &&
           value < 1.f; // equivalent: no burst slows onto exactly 1 -- mull-ignore: cxx_lt_to_le
}
} // namespace

ShiftShard::ShiftShard(const sf::Vector2f& position) : position(position), radius(ShardRadius) {
    const double burst = geo::radians(std::rand() % BurstDirections);
    velocity = sf::Vector2f(static_cast<float>(BurstSpeed * std::cos(burst)),
                            static_cast<float>(BurstSpeed * std::sin(burst)));

    shape = pickup::outline(radius, position, morph.pointCount);
}

void ShiftShard::update(const sf::Vector2f& target) {
    const auto points = static_cast<std::size_t>(morph.step());
    // equivalent: the same count only rebuilds the outline -- mull-ignore-next: cxx_replace_scalar_call
    if (shape.getPointCount() != points) {
        shape.setPointCount(points);
    }
    if (!homing) {
        slowBurst();
    } else {
        homeOn(target);
    }
    position += velocity;
    shape.setPosition(position);
    shape.rotate(pickup::SpinDegrees);
}

void ShiftShard::slowBurst() {
    velocity /= BurstSlowdown;
    // The switch only takes effect next step: this step still drifts with the burst.
    if (insideUnit(velocity.x) && insideUnit(velocity.y)) {
        homing = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    }
}

void ShiftShard::homeOn(const sf::Vector2f& target) {
    speed += HomingAcceleration;
    velocity = geo::polar(geo::angleTowards(position, target), speed);
}
