#pragma once

#include "messaging/HashId.hpp"

#include <cstdint>

// A message's name, spelled once, with the id the bus knows it by: a sender makes its message
// from the name, a receiver compares the message's id with the name's.
struct MessageName {
    explicit constexpr MessageName(const char* text) : text(text), id(hashId(text)) {}

    // A Message is made from its name's text.
    constexpr operator const char*() const { return text; }

    const char* text;
    std::uint32_t id;
};
