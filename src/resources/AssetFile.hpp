#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One asset file read whole into memory before any library sees it, or why it was not. Only a
// regular file (a symbolic link is followed) of at most the given size is read: a directory, a
// pipe or a device in an asset's place is refused without being opened in a way that can block,
// and a file larger than its kind may be is refused before a byte of it is read.
struct AssetFile {
    std::vector<char> bytes;
    // Empty when the file was read; otherwise the reason, in words for the error stream.
    std::string failure;

    bool ok() const { return failure.empty(); }
};

AssetFile readAssetFile(const std::string& path, std::size_t maxBytes);
