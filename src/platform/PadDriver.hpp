#pragma once

#include "platform/PadInfo.hpp"

#include <cstdint>
#include <optional>

// The version of the driver that reads a pad, which SFML does not report. On Linux two drivers
// lay out one pad differently (the PlayStation pads' older and current ones), and the pad
// database records the version its layout was seen with.
namespace PadDriver {
// The version of the joystick device under /sys/class/input with the pad's ids and name, where
// exactly one version fits; none elsewhere, and on Windows, where one pad has one layout.
std::optional<std::uint16_t> version(const PadInfo& pad);
// The same, reading the joystick devices under `inputClass` (a folder laid out as
// /sys/class/input), on any platform: for tests.
std::optional<std::uint16_t> versionUnder(const char* inputClass, const PadInfo& pad);
} // namespace PadDriver
