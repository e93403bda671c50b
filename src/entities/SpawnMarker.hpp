#pragma once

#include "entities/Tween.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/System/Vector2.hpp>

// The shrinking red outline that announces an enemy one second ahead. Its per-step shrink is
// the play screen's marker step.
struct SpawnMarker {
    SpawnMarker(const sf::Vector2f& position, int kind);

    sf::CircleShape shape;
    float radius = 100.f;
    Tween tween;
    sf::Vector2f position;
    int kind = 0;
    bool done = false;
};
