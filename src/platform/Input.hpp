#pragma once

#include "platform/InputSource.hpp"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

// The game's one door to the keyboard and the controllers: the real devices, or a source
// that tests put in their place.
namespace Input {
bool isKeyPressed(sf::Keyboard::Key key);
bool isJoystickConnected(unsigned joystick);
float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis);
// Null restores the real devices. The source is not owned.
void setSource(const InputSource* source);
} // namespace Input
