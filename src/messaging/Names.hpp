/*
 * Message names carry an id hashed at compile time, which a receiver compares with a message's id;
 * parameter names stay plain text, hashed by Message at each set or get.
 */
#pragma once

#include "messaging/MessageName.hpp"

// Every message and parameter name on the bus, spelled once.
namespace msg {
// Case and spaces count in the hash, and two names with the same id could not be told apart.
constexpr MessageName KeyPressed{"event_key_pressed"};
constexpr MessageName KeyReleased{"event_key_released"};
constexpr MessageName MouseMoved{"event_mouse_moved"};
constexpr MessageName ButtonPressed{"event_button_pressed"};
constexpr MessageName JoystickMoved{"event_joystick_moved"};
constexpr MessageName CloseGame{"close game"};
constexpr MessageName FullscreenChanged{"Fullscreen settings changed"};
constexpr MessageName PlayGame{"play game"};
constexpr MessageName PauseGame{"pause game"};
constexpr MessageName ResumeGame{"resume game"};
constexpr MessageName CreateBullet{"create bullet"};
constexpr MessageName CreateParticle{"create particle"};
constexpr MessageName CreateDeathParticles{"create enemy death particles"};
constexpr MessageName ScreenShake{"screenshake"};
} // namespace msg

namespace param {
constexpr const char* Event = "id_event";
// As keys, mx hashes to (69 * 101 + 109) * 101 + 120 = 714998 and my to 714999.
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
