#pragma once

#include <SFML/Window/Joystick.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What tells one pad from another: SFML's identification and capabilities, and on Linux the
// driver's version, which SFML does not report.
struct PadInfo {
    unsigned vendorId = 0;
    unsigned productId = 0;
    std::string name;
    unsigned buttonCount = 0;
    std::array<bool, sf::Joystick::AxisCount> axes{};
    std::optional<std::uint16_t> driverVersion;
};
