#include "entities/ShiftOrb.hpp"

#include "entities/PickupOutline.hpp"

#include <cmath>

namespace {
constexpr float OrbRadius = 18.f;
constexpr float PulseDepth = 5.f;
constexpr float PulseBase = 6.f;
} // namespace

ShiftOrb::ShiftOrb(const sf::Vector2f& position) : position(position), radius(OrbRadius) {
    shape = pickup::outline(radius, position, morph.pointCount);
}

void ShiftOrb::update() {
    shape.setPointCount(static_cast<std::size_t>(morph.step()));
    shape.rotate(pickup::SpinDegrees);
    // The outline breathes between 1 and 11 px on real time, paused or not.
    const float t = clock.getElapsedTime().asSeconds();
    shape.setOutlineThickness(PulseDepth * std::sin(t) + PulseBase);
}
