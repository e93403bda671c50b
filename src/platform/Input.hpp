#pragma once

#include "platform/InputSource.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

// The game's one door to the keyboard and the controllers: the real devices, or a source
// that tests put in their place.
namespace Input {
// Released for every key while the game's window lacks the input focus: the real keyboard's
// state is the whole keyboard's, so keys typed into another program would otherwise steer the
// ship. Controllers belong to the game and are read whatever has the focus.
bool isKeyPressed(sf::Keyboard::Key key);
// The keys of `asked` held now, in one reading of the keyboard; none without the focus, as above.
KeySet pressedKeys(const KeySet& asked);
bool isJoystickConnected(unsigned joystick);
// The pad's axis by the game's name for it (X and Y the left stick, U and V the right one, PovX
// and PovY the d-pad, rightwards and downwards as the sticks): on a pad the pad table knows,
// wherever that pad has it; on any other, SFML's axis itself, but for PovY, which SFML reports
// upside down on Windows. A d-pad of buttons reads 0 here: it reaches the game by its events.
float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis);
// Turns a pad's button or axis event into the game's numbers (padbutton, and the axes above); a
// push on a d-pad of buttons becomes a move of the game's PovX or PovY, to 100 one way or the
// other, and its release a move back to 0. False for a button or axis the game has no name for
// on a known pad (a trigger, a touchpad), which is not passed on. Other events pass unchanged.
bool toGameLayout(sf::Event& event);
// The pad plugged in, pulled out or swapped: its layout is looked up again when next read.
void forgetPad(unsigned joystick);

// The game's names for a pad's right stick: U and V, where SFML puts an Xbox pad's on every
// platform. On Linux Z and R are its triggers, which the joystick driver reports as -100 at
// rest; on Windows SFML reads a pad through DirectInput, where an Xbox-style pad has both
// triggers together on Z and no R at all. Other pads' sticks are moved here by their layout.
constexpr sf::Joystick::Axis RightStickHorizontal = sf::Joystick::U;
constexpr sf::Joystick::Axis RightStickVertical = sf::Joystick::V;
// The right stick of `joystick`, each axis from -100 to 100, y downwards.
sf::Vector2f rightStick(unsigned joystick);
// Null restores the real devices. The source is not owned.
void setSource(const InputSource* source);
// Whether the game's window has the keyboard. The shell keeps it up to date from the window;
// it starts true, for programs and tests that read keys without a window of their own.
void setFocused(bool focused);
} // namespace Input
