/*
 * Ties the text names of messages and parameters to the 32-bit ids that Message works with. A
 * sender builds a Message from a msg string, which the constructor hashes; a receiver compares the
 * resulting id with the msgid constant made from the same string by the same function. Parameter
 * names get no constants here, because Message hashes them itself whenever one is set, fetched or
 * tested for.
 */
#pragma once

#include "messaging/HashId.hpp"

#include <cstdint>

// Every message and parameter name on the bus, spelled once.
namespace msg {
constexpr const char* KeyPressed = "event_key_pressed";
constexpr const char* KeyReleased = "event_key_released";
constexpr const char* MouseMoved = "event_mouse_moved";
constexpr const char* ButtonPressed = "event_button_pressed";
constexpr const char* JoystickMoved = "event_joystick_moved";
// The hash runs over the exact bytes, so spaces and capitals count: "Close game" would give
// another id.
constexpr const char* CloseGame = "close game";
constexpr const char* FullscreenChanged = "Fullscreen settings changed";
constexpr const char* PlayGame = "play game";
constexpr const char* PauseGame = "pause game";
constexpr const char* ResumeGame = "resume game";
constexpr const char* CreateBullet = "create bullet";
constexpr const char* CreateParticle = "create particle";
constexpr const char* CreateDeathParticles = "create enemy death particles";
constexpr const char* ScreenShake = "screenshake";
} // namespace msg

namespace param {
constexpr const char* Event = "id_event";
// Hashing "mx" goes 69 * 101 + 109 = 7078, then 7078 * 101 + 120 = 714998; "my" ends one higher,
// at 714999.
constexpr const char* MouseX = "mx";
constexpr const char* MouseY = "my";
constexpr const char* Value = "value";
constexpr const char* Type = "type";
constexpr const char* Position = "pos";
constexpr const char* Angle = "angle";
constexpr const char* Radius = "radius";
constexpr const char* Bouncing = "bouncing";
constexpr const char* SplitInSix = "six";
constexpr const char* Time = "time";
} // namespace param

// Receivers compare a message's id against these in their dispatch chains.
namespace msgid {
// Being constexpr, these are computed while compiling and can serve as case labels, where two
// names with equal hashes would not compile.
constexpr std::uint32_t KeyPressed = hashId(msg::KeyPressed);
constexpr std::uint32_t KeyReleased = hashId(msg::KeyReleased);
constexpr std::uint32_t MouseMoved = hashId(msg::MouseMoved);
constexpr std::uint32_t ButtonPressed = hashId(msg::ButtonPressed);
constexpr std::uint32_t JoystickMoved = hashId(msg::JoystickMoved);
constexpr std::uint32_t CloseGame = hashId(msg::CloseGame);
constexpr std::uint32_t FullscreenChanged = hashId(msg::FullscreenChanged);
constexpr std::uint32_t PlayGame = hashId(msg::PlayGame);
constexpr std::uint32_t PauseGame = hashId(msg::PauseGame);
constexpr std::uint32_t ResumeGame = hashId(msg::ResumeGame);
constexpr std::uint32_t CreateBullet = hashId(msg::CreateBullet);
constexpr std::uint32_t CreateParticle = hashId(msg::CreateParticle);
constexpr std::uint32_t CreateDeathParticles = hashId(msg::CreateDeathParticles);
constexpr std::uint32_t ScreenShake = hashId(msg::ScreenShake);
} // namespace msgid
