/*
 * Checks a path's type and size before opening a stream on it, then lets readUpToBound pull the
 * bytes through a lambda that records its own failure.
 */
#include "resources/AssetFile.hpp"
#include "resources/AssetFileRead.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

AssetFile readAssetFile(const std::string& path, std::size_t maxBytes) {
    AssetFile file;
    const std::filesystem::path where(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(where, error);
    if (error) {
        file.failure = error.message();
        return file;
    }
    if (!std::filesystem::is_regular_file(status)) {
        file.failure = assetread::NotRegular;
        return file;
    }
    const std::uintmax_t size = std::filesystem::file_size(where, error);
    // On an error, size holds the largest uintmax_t, so the error is tested before the bound.
    file.failure = error ? error.message() : assetread::sizeFailure(size, maxBytes);
    if (!file.ok()) {
        return file;
    }
    std::ifstream stream(where, std::ios::binary);
    if (!stream) {
        file.failure = "cannot be opened";
        return file;
    }
    assetread::readUpToBound(file, size, maxBytes, [&file, &stream](char* into, std::size_t count) {
        stream.read(into, static_cast<std::streamsize>(count));
        // Reaching the end is no failure: a 100-byte file asked for 101 bytes sets eof and fail
        // but yields 100, and the next call yields 0, which ends the loop.
        if (stream.bad()) {
            file.failure = "cannot be read";
            return -1LL;
        }
        return static_cast<long long>(stream.gcount());
    });
    return file;
}
