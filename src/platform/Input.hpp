#pragma once

#include "platform/InputSource.hpp"

// The game's one door to the keyboard and the controllers: the real devices, or a source
// that tests put in their place.
namespace Input {
// Released for every key while the game's window lacks the input focus: the real keyboard's
// state is the whole keyboard's, so keys typed into another program would otherwise steer the
// ship. Controllers belong to the game and are read whatever has the focus.
bool isKeyPressed(sf::Keyboard::Key key);
bool isJoystickConnected(unsigned joystick);
float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis);
// Null restores the real devices. The source is not owned.
void setSource(const InputSource* source);
// Whether the game's window has the keyboard. The shell keeps it up to date from the window;
// it starts true, for programs and tests that read keys without a window of their own.
void setFocused(bool focused);
bool hasFocus();
} // namespace Input
