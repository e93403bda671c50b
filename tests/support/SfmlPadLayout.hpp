#pragma once

#include <SFML/Window/Joystick.hpp>

// A pad as SFML reports it on this platform, written out axis by axis rather than through the
// game's own names for its sticks, so that the game reading the wrong axis fails a test: the
// sticks on X, Y and U, V everywhere; on Linux the triggers on Z and R, resting at -100 as the
// joystick driver reports them; on Windows DirectInput gives an Xbox-style pad both triggers
// together on Z, resting at 0, and no R.
namespace sfmlpad {
constexpr sf::Joystick::Axis Sticks[] = {sf::Joystick::X, sf::Joystick::Y, sf::Joystick::U,
                                         sf::Joystick::V};
constexpr sf::Joystick::Axis RightStickX = sf::Joystick::U;
constexpr sf::Joystick::Axis RightStickY = sf::Joystick::V;
#if defined(_WIN32)
constexpr float TriggerAtRest = 0.f;
constexpr sf::Joystick::Axis Triggers[] = {sf::Joystick::Z};
#else
constexpr float TriggerAtRest = -100.f;
constexpr sf::Joystick::Axis Triggers[] = {sf::Joystick::Z, sf::Joystick::R};
#endif
} // namespace sfmlpad
