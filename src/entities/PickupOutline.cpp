/*
 * Builds the hollow shape that pickups start from, its border growing outwards beyond the radius.
 */
#include "entities/PickupOutline.hpp"

#include <cstddef>

namespace pickup {
namespace {
constexpr float OutlineThickness = 5.f;
const sf::Color Green(131, 242, 117, 255);
} // namespace

sf::CircleShape outline(float radius, const sf::Vector2f& position, int points) {
    sf::CircleShape shape;
    shape.setOutlineColor(Green);
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineThickness(OutlineThickness);
    // Local coordinates start at the top left, so this origin makes position and rotation act on
    // the centre.
    shape.setOrigin(radius, radius);
    shape.setRadius(radius);
    shape.setPosition(position);
    shape.setPointCount(static_cast<std::size_t>(points));
    return shape;
}
} // namespace pickup
