#pragma once

#include "entities/BulletRequest.hpp"

#include <cstddef>

// The ship's forms, by corner count (0 is the circle).
namespace Form {
constexpr int Circle = 0;
constexpr int Triangle = 3;
constexpr int Square = 4;
constexpr int Pentagon = 5;
constexpr int Hexagon = 6;
} // namespace Form

// Everything the game knows of one form of the ship: one row of the table in FormData.cpp, so a
// new form or a changed one is that row alone.
struct FormData {
    int form;
    // What the form roll's one draw gives for this form.
    int rollPlace;
    std::size_t points;
    float maxSpeed;
    // A shot comes every shotInterval + 1 steps.
    int shotInterval;
    // The next hit is absorbed whole, and the blue rim shows it.
    bool shielded;
    ShotFlags shot;
    // What an orb or a shard gives instead when its roll brings back the form to avoid.
    int next;
};

namespace Form {
// The form's row; a form the table does not list keeps the defaults, is drawn round and leads
// to the circle.
const FormData& data(int form);

// A form at random, each with the same odds, from one rand() draw: the ship's start form and
// every shift roll it the same way.
int roll();

// The form after `form` in the cycle circle, triangle, square, pentagon, hexagon.
int next(int form);
} // namespace Form
