#include "entities/Geometry.hpp"

#include <cmath>

namespace geo {
namespace {
// Heading 0 points up, a quarter turn before the x axis that atan2, cos and sin start from.
constexpr float HeadingShift = 90.f;
constexpr double DegreesPerHalfTurn = 180.0;
} // namespace

double radians(double degrees) {
    return degrees * Pi / DegreesPerHalfTurn;
}

float headingRadians(float degrees) {
    return static_cast<float>(radians(degrees - HeadingShift));
}

sf::Vector2f headingVector(float degrees) {
    const float r = headingRadians(degrees);
    return {std::cos(r), std::sin(r)};
}

float headingOf(const sf::Vector2f& direction) {
    return static_cast<float>(std::atan2(direction.y, direction.x) * DegreesPerRadian +
                              HeadingShift);
}

float headingTowards(const sf::Vector2f& from, const sf::Vector2f& to) {
    return headingOf(to - from);
}

float angleTowards(const sf::Vector2f& from, const sf::Vector2f& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

sf::Vector2f polar(float radians, float length) {
    return {length * std::cos(radians), length * std::sin(radians)};
}

float distance(const sf::Vector2f& a, const sf::Vector2f& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float squared = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

void clampToArena(sf::Vector2f& point) {
    // equivalent: a point on the edge is put on it again -- mull-ignore-next: cxx_lt_to_le
    if (point.x < 0.f) {
        point.x = 0.f;
        // equivalent: a point on the edge is put on it again -- mull-ignore-next: cxx_gt_to_ge
    } else if (point.x > ArenaWidth) {
        point.x = ArenaWidth;
    }
    // equivalent: a point on the edge is put on it again -- mull-ignore-next: cxx_lt_to_le
    if (point.y < 0.f) {
        point.y = 0.f;
        // equivalent: a point on the edge is put on it again -- mull-ignore-next: cxx_gt_to_ge
    } else if (point.y > ArenaHeight) {
        point.y = ArenaHeight;
    }
}
} // namespace geo
