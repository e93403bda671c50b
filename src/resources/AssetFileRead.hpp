#pragma once

#include "resources/AssetFile.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// What both platforms' readers of an asset file share: the words of a refusal, and the read up to
// the bound that every reader ends with.
namespace assetread {
constexpr const char* NotRegular = "not a regular file";

// Empty when size is within the bound; otherwise the refusal of a file of that size.
std::string sizeFailure(std::uintmax_t size, std::size_t maxBytes);

// Reads with readSome (the count read, 0 at the end, below 0 on an error) a file found to hold
// size bytes, at most one byte past the bound: a file that grew since it was measured is refused
// too, and no more than the bound is ever held.
template <typename ReadSome>
void readUpToBound(AssetFile& file, std::uintmax_t size, std::size_t maxBytes, ReadSome readSome) {
    file.bytes.resize(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == file.bytes.size()) {
            if (filled > maxBytes) {
                break;
            }
            const std::size_t grown = std::min(filled * 2, maxBytes + 1);
            file.bytes.resize(grown);
        }
        const long long got = readSome(file.bytes.data() + filled, file.bytes.size() - filled);
        if (got < 0) {
            file.bytes.clear();
            return;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    file.bytes.resize(filled);
    file.failure = sizeFailure(filled, maxBytes);
    if (!file.ok()) {
        file.bytes.clear();
    }
}
} // namespace assetread
