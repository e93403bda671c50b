#pragma once

#include <cstdint>

// The platforms whose lines the pad table keeps.
enum class PadPlatform { Windows, Linux };

// The platform this program was built for: its pads are read through that platform's lines.
#if defined(_WIN32)
constexpr PadPlatform ThisPlatform = PadPlatform::Windows;
#else
constexpr PadPlatform ThisPlatform = PadPlatform::Linux;
#endif

// One pad's layout as the pad database records it for one platform, in the database's own
// numbering of buttons and axes (SDL's on that platform). Written by the table's generator
// (tools/padtable) from third_party/gamecontrollerdb; PadLayout turns it into SFML's numbers.
struct PadEntry {
    struct Axis {
        // The axis in the database's numbering, or -1 where the pad has no such stick.
        std::int8_t number;
        bool inverted;
    };

    PadPlatform platform;
    // 0 and 0 where the database knows the pad by the start of its name instead.
    std::uint16_t vendorId;
    std::uint16_t productId;
    // The Linux driver's version the line was recorded with, which tells two drivers' layouts
    // of one pad apart; 0 on Windows.
    std::uint16_t version;
    const char* name;
    // One past the highest button and axis the line names at all: a pad with fewer is not the
    // pad the line describes.
    std::uint8_t buttonsNamed;
    std::uint8_t axesNamed;
    // For each of the game's buttons (the game's number is the place here), the pad's button in
    // the database's numbering, or -1.
    std::int8_t buttons[11];
    // Left stick x and y, right stick x and y.
    Axis sticks[4];
};
