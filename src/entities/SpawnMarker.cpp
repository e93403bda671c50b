#include "entities/SpawnMarker.hpp"

#include "entities/Enemy.hpp"

#include <cstddef>

namespace {
constexpr float StartRadius = 100.f;
constexpr float EndRadius = 20.f;
constexpr float ShrinkSteps = 60.f;
constexpr float OutlineThickness = 4.f;
constexpr std::size_t RoundPoints = 30;
const sf::Color Red(220, 20, 20, 255);

// The outline of the enemy to come, indexed by EnemyKind.
constexpr std::size_t KindPoints[] = {RoundPoints, 3, 4};

std::size_t pointsOf(int kind) {
    // Were the circle itself taken for unknown, it would still get the round outline.
    // mull-ignore-next: cxx_ge_to_gt
    const bool known = kind >= EnemyKind::Circle && kind <= EnemyKind::Square;
    return known ? KindPoints[kind] : RoundPoints;
}
} // namespace

SpawnMarker::SpawnMarker(const sf::Vector2f& position, int kind)
    : radius(StartRadius), position(position), kind(kind) {
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineColor(Red);
    shape.setOutlineThickness(OutlineThickness);
    shape.setRadius(radius);
    shape.setOrigin(radius, radius);
    shape.setPosition(position);
    shape.setPointCount(pointsOf(kind));

    // Shrinks to the enemy's size with a bounce over one second.
    tween = Tween{EaseKind::BounceOut, 0.f, StartRadius, EndRadius - StartRadius, ShrinkSteps};
}
