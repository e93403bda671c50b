#include "entities/Geometry.hpp"

#include <cmath>

namespace geo {
float headingRadians(float degrees) {
    return static_cast<float>((degrees - 90.f) * Pi / 180.0);
}

sf::Vector2f headingVector(float degrees) {
    const float r = headingRadians(degrees);
    return {std::cos(r), std::sin(r)};
}

float headingTowards(const sf::Vector2f& from, const sf::Vector2f& to) {
    return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * DegreesPerRadian + 90.0);
}

float angleTowards(const sf::Vector2f& from, const sf::Vector2f& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

float distance(const sf::Vector2f& a, const sf::Vector2f& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float squared = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}
} // namespace geo
