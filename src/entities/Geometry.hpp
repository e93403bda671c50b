#pragma once

#include <SFML/System/Vector2.hpp>

// Arena geometry shared by every entity: headings are degrees, 0 pointing up and growing
// clockwise, so heading a moves along (cos r, sin r) with r = (a - 90) * pi / 180.
namespace geo {
constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr float ArenaWidth = 1280.f;
constexpr float ArenaHeight = 720.f;
constexpr float ArenaCentreX = ArenaWidth / 2.f;
constexpr float ArenaCentreY = ArenaHeight / 2.f;

// Degrees to radians, in double precision.
double radians(double degrees);
// The heading in radians, rounded to single precision.
float headingRadians(float degrees);
// Unit vector of a heading, in single precision.
sf::Vector2f headingVector(float degrees);
// Heading (degrees) of a direction vector: atan2(y, x) in degrees plus 90.
float headingOf(const sf::Vector2f& direction);
// Heading (degrees) from `from` towards `to`: atan2 of the offset plus 90.
float headingTowards(const sf::Vector2f& from, const sf::Vector2f& to);
// Angle of the offset from `from` to `to` in radians (atan2(dy, dx)), no heading shift.
float angleTowards(const sf::Vector2f& from, const sf::Vector2f& to);
// (length cos a, length sin a) for an angle a in radians, in single precision.
sf::Vector2f polar(float radians, float length);
// Centre distance: squares summed in float, root taken in double, result in float.
float distance(const sf::Vector2f& a, const sf::Vector2f& b);
// Puts a point back on the arena's edges when it lies beyond them.
void clampToArena(sf::Vector2f& point);
} // namespace geo
