#pragma once

#include <cstdint>

// The platforms whose lines the pad table keeps.
enum class PadPlatform { Windows, Linux };

// The platform this program was built for: its pads are read through that platform's lines.
// Each platform's pad source (PadDriverLinux.cpp, PadDriverWindows.cpp) says which it is.
extern const PadPlatform ThisPlatform;

// One pad's layout as the pad database records it for one platform, in the database's own
// numbering of buttons and axes (SDL's on that platform). Written by the table's generator
// (tools/padtable) from third_party/gamecontrollerdb; PadLayout turns it into SFML's numbers.
struct PadEntry {
    struct Axis {
        // The axis in the database's numbering, or -1 where the pad has no such stick.
        std::int8_t number;
        bool inverted;
    };
    // Where one of a pad's d-pad axes lies, as the pad database records it.
    enum class DpadSource : std::uint8_t {
        // Nowhere SFML reads: another hat than the first, halves of two axes, or no d-pad.
        None,
        // The first hat, which SFML reports as PovX and PovY.
        Hat,
        // One axis, its two halves the d-pad's two ways.
        Axis,
        // Two buttons.
        Buttons,
    };
    // One d-pad axis, its two ways those of the sticks: left and right, or up and down.
    struct Dpad {
        DpadSource source;
        // Hat: the hat's direction of left or up, as the database writes one (1 up, 2 right,
        // 4 down, 8 left). Axis: the axis in the database's numbering. Buttons: the button of
        // left or up. -1 for None.
        std::int8_t first;
        // Hat: the hat's direction of right or down. Axis: 1, or -1 where right or down is the
        // axis' negative half. Buttons: the button of right or down. -1 for None.
        std::int8_t second;
    };

    PadPlatform platform;
    // 0 and 0 where the database knows the pad by the start of its name instead.
    std::uint16_t vendorId;
    std::uint16_t productId;
    // The Linux driver's version the line was recorded with, which tells two drivers' layouts
    // of one pad apart; 0 on Windows.
    std::uint16_t version;
    const char* name;
    // One past the highest button and axis the line names at all, triggers and extra buttons
    // included: a pad with as many fits the line whole, which makes it the better of two lines
    // that would both do.
    std::uint8_t buttonsNamed;
    std::uint8_t axesNamed;
    // For each of the game's buttons (the game's number is the place here), the pad's button in
    // the database's numbering, or -1.
    std::int8_t buttons[11];
    // Left stick x and y, right stick x and y.
    Axis sticks[4];
    // The d-pad's x and y.
    Dpad dpad[2];
};
