/*
 * Builds a hollow red circle around a spawn point, with a tween set to take its radius from 100 to
 * 20 in 60 steps.
 */
#include "entities/SpawnMarker.hpp"

#include "entities/EnemyData.hpp"
#include "entities/Palette.hpp"

namespace {
constexpr float StartRadius = 100.f;
constexpr float EndRadius = 20.f;
constexpr float ShrinkSteps = 60.f;
constexpr float OutlineThickness = 4.f;
} // namespace

SpawnMarker::SpawnMarker(const sf::Vector2f& position, int kind)
    : radius(StartRadius), position(position), kind(kind) {
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineColor(palette::Red);
    shape.setOutlineThickness(OutlineThickness);
    shape.setRadius(radius);
    // Puts the circle's centre on the position; setRadius leaves the origin alone, so a later
    // radius change must set it again.
    shape.setOrigin(radius, radius);
    shape.setPosition(position);
    shape.setPointCount(EnemyKind::data(kind).markerPoints);

    // Shrinks to the enemy's size with a bounce over one second.
    tween = Tween{EaseKind::BounceOut, 0.f, StartRadius, EndRadius - StartRadius, ShrinkSteps};
}
