#pragma once

#include <cstddef>

namespace EnemyKind {
constexpr int Circle = 0;
constexpr int Triangle = 1;
constexpr int Square = 2;
} // namespace EnemyKind

// Everything the game knows of one kind of enemy: one row of the table in EnemyData.cpp, so a
// new kind or a changed one is that row alone (with its way of moving, if it is a new one).
struct EnemyData {
    int kind;
    // What the wave roll's kind draw gives for this kind.
    int rollPlace;
    float radius;
    // Its health when it arrives; each of the ship's shots takes the ship's damage from it.
    float health;
    // Corners of each of its two outlines.
    std::size_t points;
    // Degrees the red outline is turned by, so that the two make a star.
    float redTurn;
    // Degrees per step each outline turns by, for the kinds that turn them.
    float greySpin;
    float redSpin;
    // Corners of the spawn marker that announces it.
    std::size_t markerPoints;
    // Pixels per step: a walk, or a Circle's charge.
    float speed;
    // Health a touch takes from the ship.
    float contactDamage;
};

namespace EnemyKind {
// The kind's row. A kind the table does not list is drawn and announced as a circle, touches
// like a triangle and does not move.
const EnemyData& data(int kind);

// A kind at random, each with the same odds, from one rand() draw.
int roll();
} // namespace EnemyKind
