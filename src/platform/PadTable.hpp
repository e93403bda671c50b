#pragma once

#include "platform/PadEntry.hpp"

#include <cstddef>

// The layouts of every pad the pad database describes for Windows and Linux, written at build
// time by tools/padtable/make_pad_table.py: the game reads no file for them.
struct PadTable {
    const PadEntry* entries;
    std::size_t count;

    const PadEntry* begin() const { return entries; }
    const PadEntry* end() const { return entries + count; }
};

PadTable padTable();
