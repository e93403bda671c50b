#pragma once

// Sine and powers of two from plain arithmetic only, so the generated sounds come out
// bit for bit the same whatever maths library or processor builds them.
namespace sfx {

constexpr double Pi = 3.14159265358979323846;

// Sine of an angle given in turns (1 turn = 2 pi).
double sineTurns(double turns);

// Cosine of an angle given in turns.
double cosineTurns(double turns);

// 2 raised to any real power.
double exp2(double power);

} // namespace sfx
