#include "resources/AssetFileRead.hpp"

// Each platform reads its files in its own source (AssetFilePosix.cpp, AssetFileWindows.cpp);
// the bound they are held to is the same.
std::string assetread::sizeFailure(std::uintmax_t size, std::size_t maxBytes) {
    if (size <= maxBytes) {
        return {};
    }
    return std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " such a file may have";
}
