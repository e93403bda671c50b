#include "entities/Enemy.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cstddef>

namespace {
struct EnemyLook {
    float radius;
    float health;
    std::size_t points;
    float redTurn; // degrees: the two outlines together make a star
};

// Indexed by EnemyKind.
constexpr EnemyLook Looks[] = {
    {32.f, 8.f, 60, 0.f},   // Circle
    {24.f, 12.f, 3, 180.f}, // Triangle
    {24.f, 18.f, 4, 45.f},  // Square
};

const sf::Color Grey(220, 220, 220, 255);
const sf::Color Red(220, 20, 20, 255);
constexpr float GreyThickness = 3.f;
constexpr float RedThickness = 4.f;

// A kind outside the three is built as a circle.
const EnemyLook& lookOf(int kind) {
    // Were the circle itself taken for unknown, it would still be built as a circle.
    // mull-ignore-next: cxx_ge_to_gt
    const bool known = kind >= EnemyKind::Circle && kind <= EnemyKind::Square;
    return Looks[known ? kind : EnemyKind::Circle];
}

sf::CircleShape outline(const EnemyLook& look, const sf::Color& colour, float thickness) {
    sf::CircleShape shape(look.radius, look.points);
    shape.setOrigin(look.radius, look.radius);
    shape.setOutlineColor(colour);
    shape.setOutlineThickness(thickness);
    shape.setFillColor(sf::Color::Transparent);
    return shape;
}
} // namespace

Enemy::Enemy(const sf::Vector2f& position, int kind) : position(position), kind(kind) {
    buildShapes();
}

void Enemy::buildShapes() {
    velocity = sf::Vector2f();
    const EnemyLook& look = lookOf(kind);
    radius = look.radius;
    health = look.health;

    sf::CircleShape grey = outline(look, Grey, GreyThickness);
    sf::CircleShape red = outline(look, Red, RedThickness);
    red.rotate(look.redTurn);
    grey.setPosition(position);
    red.setPosition(position);
    // Rebuilding replaces the outlines rather than stacking more.
    shapes.clear();
    shapes.push_back(grey);
    shapes.push_back(red);
}

void Enemy::draw(sf::RenderTarget& target) const {
    for (const sf::CircleShape& shape : shapes) {
        target.draw(shape);
    }
}
