#pragma once

#include "platform/PadEntry.hpp"
#include "platform/PadInfo.hpp"

#include <SFML/Window/Joystick.hpp>

#include <initializer_list>
#include <ostream>
#include <vector>

// A few common pads as SFML reports them on each platform, written out here from the pad
// database's lines (quoted beside each) and the two libraries' sources, not through the game's
// pad table or its reading of the database's numbers: a table or a reading that puts a button
// or a stick elsewhere fails the tests that play with them.
//
// How the database's numbers become SFML's, as read in SDL2 2.26 and SFML 2.5.1: buttons agree
// on both platforms; axis N is the Nth of X, Y, Z, Rx, Ry, Rz that the pad has, which SFML
// calls X, Y, Z, U, V, R. A trigger at rest is at the bottom of its range, -100 in SFML, on
// both platforms, and +100 fully pressed.
//
// A d-pad on the first hat ("dpup:h0.1", ...) SFML reports as PovX and PovY: on Linux the joystick
// driver's ABS_HAT0X and ABS_HAT0Y as they come, left and up negative; on Windows from the hat's
// angle, clockwise from up, as PovX = 100 sin and PovY = 100 cos, so up reads PovY +100 there.
namespace knownpads {

using J = sf::Joystick;

// One way of a d-pad pushed as SFML reports it: a hat axis at a position, or a button held.
struct DpadWay {
    J::Axis axis;
    float position;
    // The button, or -1 where this way is on the hat.
    int button;
};

struct Dpad {
    DpadWay up;
    DpadWay down;
    DpadWay left;
    DpadWay right;
};

// A d-pad on the first hat, as SFML reports one on `platform`.
inline Dpad hat(PadPlatform platform) {
    const float up = platform == PadPlatform::Windows ? 100.f : -100.f;
    return {{J::PovY, up, -1}, {J::PovY, -up, -1}, {J::PovX, -100.f, -1}, {J::PovX, 100.f, -1}};
}

// A d-pad of four buttons.
inline Dpad buttons(int up, int down, int left, int right) {
    return {{J::X, 0.f, up}, {J::X, 0.f, down}, {J::X, 0.f, left}, {J::X, 0.f, right}};
}

struct Pad {
    const char* what;
    PadPlatform platform;
    PadInfo info;
    unsigned south;
    unsigned start;
    sf::Joystick::Axis leftX;
    sf::Joystick::Axis leftY;
    sf::Joystick::Axis rightX;
    sf::Joystick::Axis rightY;
    std::vector<sf::Joystick::Axis> triggers;
    Dpad dpad;
};

// Tests name a pad by what it is, not by its bytes.
inline void PrintTo(const Pad& pad, std::ostream* out) {
    *out << pad.what;
}

inline PadInfo info(unsigned vendor, unsigned product, const char* name, unsigned buttons,
                    std::initializer_list<sf::Joystick::Axis> axes, int driverVersion = -1) {
    PadInfo pad;
    pad.vendorId = vendor;
    pad.productId = product;
    pad.name = name;
    pad.buttonCount = buttons;
    for (const sf::Joystick::Axis axis : axes) {
        pad.axes[axis] = true;
    }
    if (driverVersion >= 0) {
        pad.driverVersion = static_cast<std::uint16_t>(driverVersion);
    }
    return pad;
}

inline const std::vector<Pad>& all() {
    static const std::vector<Pad> pads = {
        // 030000005e0400008e02000000000000,Xbox 360 Controller,a:b0,...,lefttrigger:+a2,
        // leftx:a0,lefty:a1,...,righttrigger:-a2,rightx:a3,righty:a4,start:b7,platform:Windows
        // DirectInput gives it X, Y, Z (both triggers), Rx, Ry and ten buttons.
        {"Xbox 360 pad on Windows",
         PadPlatform::Windows,
         info(0x045e, 0x028e, "Controller (XBOX 360 For Windows)", 10,
              {J::X, J::Y, J::Z, J::U, J::V, J::PovX, J::PovY}),
         0,
         7,
         J::X,
         J::Y,
         J::U,
         J::V,
         {},
         hat(PadPlatform::Windows)},
        // 030000005e0400008e02000014010000,Xbox 360 Controller,a:b0,...,lefttrigger:a2,leftx:a0,
        // lefty:a1,...,righttrigger:a5,rightx:a3,righty:a4,start:b7,platform:Linux
        // xpad: ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ, the hat, eleven buttons.
        {"Xbox 360 pad on Linux",
         PadPlatform::Linux,
         info(0x045e, 0x028e, "Microsoft X-Box 360 pad", 11,
              {J::X, J::Y, J::Z, J::U, J::V, J::R, J::PovX, J::PovY}, 0x0114),
         0,
         7,
         J::X,
         J::Y,
         J::U,
         J::V,
         {J::Z, J::R},
         hat(PadPlatform::Linux)},
        // 030000004c050000cc09000000000000,PS4 Controller,a:b1,...,lefttrigger:a3,leftx:a0,
        // lefty:a1,...,righttrigger:a4,rightx:a2,righty:a5,start:b9,touchpad:b13,platform:Windows
        {"DualShock 4 on Windows",
         PadPlatform::Windows,
         info(0x054c, 0x09cc, "Wireless Controller", 14,
              {J::X, J::Y, J::Z, J::U, J::V, J::R, J::PovX, J::PovY}),
         1,
         9,
         J::X,
         J::Y,
         J::Z,
         J::R,
         {J::U, J::V},
         hat(PadPlatform::Windows)},
        // 030000004c050000cc09000011810000,PS4 Controller,a:b0,...,lefttrigger:a2,leftx:a0,
        // lefty:a1,...,righttrigger:a5,rightx:a3,righty:a4,start:b9,platform:Linux
        // The current driver: thirteen buttons, R2 on button 7, Options on 9.
        {"DualShock 4 on Linux",
         PadPlatform::Linux,
         info(0x054c, 0x09cc, "Sony Interactive Entertainment Wireless Controller", 13,
              {J::X, J::Y, J::Z, J::U, J::V, J::R, J::PovX, J::PovY}, 0x8111),
         0,
         9,
         J::X,
         J::Y,
         J::U,
         J::V,
         {J::Z, J::R},
         hat(PadPlatform::Linux)},
        // 030000004c050000e60c000000000000,PS5 Controller,a:b1,...,lefttrigger:a3,leftx:a0,
        // lefty:a1,...,righttrigger:a4,rightx:a2,righty:a5,start:b9,platform:Windows
        {"DualSense on Windows",
         PadPlatform::Windows,
         info(0x054c, 0x0ce6, "Wireless Controller", 15,
              {J::X, J::Y, J::Z, J::U, J::V, J::R, J::PovX, J::PovY}),
         1,
         9,
         J::X,
         J::Y,
         J::Z,
         J::R,
         {J::U, J::V},
         hat(PadPlatform::Windows)},
        // 030000004c050000e60c000011810000,PS5 Controller,a:b0,...,lefttrigger:a2,leftx:a0,
        // lefty:a1,...,righttrigger:a5,rightx:a3,righty:a4,start:b9,platform:Linux
        {"DualSense on Linux",
         PadPlatform::Linux,
         info(0x054c, 0x0ce6, "Sony Interactive Entertainment DualSense Wireless Controller", 13,
              {J::X, J::Y, J::Z, J::U, J::V, J::R, J::PovX, J::PovY}, 0x8111),
         0,
         9,
         J::X,
         J::Y,
         J::U,
         J::V,
         {J::Z, J::R},
         hat(PadPlatform::Linux)},
        // 030000007e0500000920000000000000,Nintendo Switch Pro Controller,a:b0,...,
        // lefttrigger:b6,leftx:a0,lefty:a1,...,righttrigger:b7,rightx:a2,righty:a3,start:b9,
        // platform:Windows
        {"Switch Pro pad on Windows",
         PadPlatform::Windows,
         info(0x057e, 0x2009, "Wireless Gamepad", 14, {J::X, J::Y, J::U, J::V, J::PovX, J::PovY}),
         0,
         9,
         J::X,
         J::Y,
         J::U,
         J::V,
         {},
         hat(PadPlatform::Windows)},
        // 030000007e0500000920000011810000,Nintendo Switch Pro Controller,a:b0,...,
        // lefttrigger:b7,leftx:a0,lefty:a1,misc1:b4,...,righttrigger:b8,rightx:a2,righty:a3,
        // start:b10,platform:Linux
        // The current driver: ABS_X, ABS_Y, ABS_RX, ABS_RY and the hat; no Z or Rz.
        {"Switch Pro pad on Linux",
         PadPlatform::Linux,
         info(0x057e, 0x2009, "Nintendo Switch Pro Controller", 16,
              {J::X, J::Y, J::U, J::V, J::PovX, J::PovY}, 0x8111),
         0,
         10,
         J::X,
         J::Y,
         J::U,
         J::V,
         {},
         hat(PadPlatform::Linux)},
        // 03000000d11800000094000011010000,Google Stadia Controller,a:b0,...,dpdown:h0.4,...,
        // lefttrigger:a5,leftx:a0,lefty:a1,...,righttrigger:a4,rightx:a2,righty:a3,start:b7,
        // platform:Linux
        // ABS_X, ABS_Y, ABS_Z, ABS_RZ for the sticks and ABS_GAS, ABS_BRAKE for the triggers,
        // which SFML does not read: it has X, Y, Z, R, and the line's a4 and a5 are nowhere.
        {"Stadia pad on Linux",
         PadPlatform::Linux,
         info(0x18d1, 0x9400, "Google Inc. Stadia Controller", 11,
              {J::X, J::Y, J::Z, J::R, J::PovX, J::PovY}, 0x0111),
         0,
         7,
         J::X,
         J::Y,
         J::Z,
         J::R,
         {},
         hat(PadPlatform::Linux)},
        // 030000004c0500006802000011810000,PS3 Controller,a:b0,...,dpdown:b14,dpleft:b15,
        // dpright:b16,dpup:b13,...,lefttrigger:a2,leftx:a0,lefty:a1,...,righttrigger:a5,
        // rightx:a3,righty:a4,start:b9,platform:Linux
        // The current driver: seventeen buttons, the d-pad's four among them, and no hat.
        {"DualShock 3 on Linux",
         PadPlatform::Linux,
         info(0x054c, 0x0268, "Sony PLAYSTATION(R)3 Controller", 17,
              {J::X, J::Y, J::Z, J::U, J::V, J::R}, 0x8111),
         0,
         9,
         J::X,
         J::Y,
         J::U,
         J::V,
         {J::Z, J::R},
         buttons(13, 14, 15, 16)},
    };
    return pads;
}

// The pads of the platform the tests run on.
inline std::vector<Pad> ofThisPlatform() {
    std::vector<Pad> pads;
    for (const Pad& pad : all()) {
        if (pad.platform == ThisPlatform) {
            pads.push_back(pad);
        }
    }
    return pads;
}

// The DualShock 4 of this platform as DirectInput and Linux's older driver read it, with fourteen
// buttons: its right stick lies on Z, not on SFML's U.
inline PadInfo rightStickOnZ() {
    PadInfo pad = ofThisPlatform()[1].info;
    pad.buttonCount = 14;
    pad.driverVersion.reset();
    return pad;
}
} // namespace knownpads
