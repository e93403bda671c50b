/*
 * Gives an enemy its body: two unfilled outlines, grey and red, sized from the row of its kind.
 * The constructor stores position and kind before building, because buildShapes reads both.
 */
#include "entities/Enemy.hpp"

#include "entities/Palette.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {
constexpr float GreyThickness = 3.f;
constexpr float RedThickness = 4.f;

sf::CircleShape outline(const EnemyData& look, const sf::Color& colour, float thickness) {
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

// Also restores full health and stops the enemy, so calling it again on a damaged one heals it.
void Enemy::buildShapes() {
    velocity = sf::Vector2f();
    const EnemyData& look = EnemyKind::data(kind);
    radius = look.radius;
    health = look.health;

    sf::CircleShape grey = outline(look, palette::Grey, GreyThickness);
    sf::CircleShape red = outline(look, palette::Red, RedThickness);
    // A triangle's half turn gives a six-pointed star, a square's 45 degrees an eight-pointed one.
    red.rotate(look.redTurn);
    grey.setPosition(position);
    red.setPosition(position);
    // Rebuilding replaces the outlines rather than stacking more.
    shapes.clear();
    // Grey goes first: greyOutline and redOutline find them by index.
    shapes.push_back(grey);
    shapes.push_back(red);
}

void Enemy::draw(sf::RenderTarget& target) const {
    for (const sf::CircleShape& shape : shapes) {
        target.draw(shape);
    }
}
