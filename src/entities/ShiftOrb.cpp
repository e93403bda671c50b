#include "entities/ShiftOrb.hpp"

#include <cmath>

namespace {
constexpr float OrbRadius = 18.f;
constexpr float OutlineThickness = 5.f;
constexpr float SpinDegrees = 2.f;
constexpr float PulseDepth = 5.f;
constexpr float PulseBase = 6.f;
const sf::Color Green(131, 242, 117, 255);
} // namespace

ShiftOrb::ShiftOrb(const sf::Vector2f& position) : position(position), radius(OrbRadius) {
    shape.setOutlineColor(Green);
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineThickness(OutlineThickness);
    shape.setOrigin(radius, radius);
    shape.setRadius(radius);
    shape.setPosition(position);
    shape.setPointCount(static_cast<std::size_t>(morph.pointCount));
}

void ShiftOrb::update() {
    shape.setPointCount(static_cast<std::size_t>(morph.step()));
    shape.rotate(SpinDegrees);
    // The outline breathes between 1 and 11 px on real time, paused or not.
    const float t = clock.getElapsedTime().asSeconds();
    shape.setOutlineThickness(PulseDepth * std::sin(t) + PulseBase);
}
