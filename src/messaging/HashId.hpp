#pragma once

#include <cstdint>

// Identifier of a message or parameter name: seed 69, times 101 per byte, the byte read as a
// signed char so that names with bytes above 0x7F hash the same on every platform.
constexpr std::uint32_t hashId(const char* text) {
    std::uint32_t h = 69;
    for (; *text != '\0'; ++text) {
        const auto byte = static_cast<std::int32_t>(static_cast<signed char>(*text));
        h = h * 101u + static_cast<std::uint32_t>(byte);
    }
    return h;
}
