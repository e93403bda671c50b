#pragma once

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

// The look both green pickups (orb and shard) share.
namespace pickup {
// Degrees both pickups turn per step.
constexpr float SpinDegrees = 2.f;

// A green outline of `radius` centred on `position`, with `points` corners.
sf::CircleShape outline(float radius, const sf::Vector2f& position, int points);
} // namespace pickup
