#include "resources/AssetFile.hpp"

#include <algorithm>
#include <cstdint>
#include <system_error>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
constexpr const char* NotRegular = "not a regular file";

std::string sizeFailure(std::uintmax_t size, std::size_t maxBytes) {
    if (size <= maxBytes) {
        return {};
    }
    return std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " such a file may have";
}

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
            // mull gives the buffer's growth a second name it never tries; the growth left out by
            // hand fails AssetFile.ReadsAFileLongerThanItMeasuredUpToTheBoundOnly.
            // mull-ignore-next: cxx_remove_void_call
            file.bytes.resize(std::min(filled * 2, maxBytes + 1));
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

#ifndef _WIN32
std::string systemFailure(int error) {
    return std::generic_category().message(error);
}

std::string statFailure(const struct stat& info, std::size_t maxBytes) {
    if (!S_ISREG(info.st_mode)) {
        return NotRegular;
    }
    return sizeFailure(static_cast<std::uintmax_t>(info.st_size), maxBytes);
}

void readDescriptor(int descriptor, std::size_t maxBytes, AssetFile& file) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        file.failure = systemFailure(errno);
        return;
    }
    file.failure = statFailure(info, maxBytes);
    if (!file.ok()) {
        return;
    }
    readUpToBound(file, static_cast<std::uintmax_t>(info.st_size), maxBytes,
                  [&file, descriptor](char* into, std::size_t count) -> long long {
                      for (;;) {
                          const ssize_t got = ::read(descriptor, into, count);
                          if (got >= 0 || errno != EINTR) {
                              // At the file's end (0) a reason set here is replaced by the size
                              // check that ends the read.
                              // mull-ignore-next: cxx_lt_to_le
                              if (got < 0) {
                                  file.failure = systemFailure(errno);
                              }
                              return got;
                          }
                      }
                  });
}
#endif
} // namespace

#ifdef _WIN32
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
        file.failure = NotRegular;
        return file;
    }
    const std::uintmax_t size = std::filesystem::file_size(where, error);
    file.failure = error ? error.message() : sizeFailure(size, maxBytes);
    if (!file.ok()) {
        return file;
    }
    std::ifstream stream(where, std::ios::binary);
    if (!stream) {
        file.failure = "cannot be opened";
        return file;
    }
    readUpToBound(file, size, maxBytes, [&file, &stream](char* into, std::size_t count) {
        stream.read(into, static_cast<std::streamsize>(count));
        if (stream.bad()) {
            file.failure = "cannot be read";
            return -1LL;
        }
        return static_cast<long long>(stream.gcount());
    });
    return file;
}
#else
AssetFile readAssetFile(const std::string& path, std::size_t maxBytes) {
    AssetFile file;
    struct stat info {};
    // stat follows symbolic links and opens nothing: a pipe or a device is never opened.
    if (::stat(path.c_str(), &info) != 0) {
        file.failure = systemFailure(errno);
        return file;
    }
    file.failure = statFailure(info, maxBytes);
    if (!file.ok()) {
        return file;
    }
    // Not blocking, and checked again on the descriptor: a pipe swapped in since the check blocks
    // neither the open nor a read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        file.failure = systemFailure(errno);
        return file;
    }
    readDescriptor(descriptor, maxBytes, file);
    ::close(descriptor);
    return file;
}
#endif
