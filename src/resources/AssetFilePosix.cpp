#include "resources/AssetFile.hpp"
#include "resources/AssetFileRead.hpp"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string systemFailure(int error) {
    return std::generic_category().message(error);
}

std::string statFailure(const struct stat& info, std::size_t maxBytes) {
    if (!S_ISREG(info.st_mode)) {
        return assetread::NotRegular;
    }
    return assetread::sizeFailure(static_cast<std::uintmax_t>(info.st_size), maxBytes);
}

// One read of the descriptor, tried again while a signal interrupts it: the count read, 0 at the
// end, below 0 on an error, whose reason is then the file's failure.
long long readSome(int descriptor, char* into, std::size_t count, AssetFile& file) {
    for (;;) {
        const ssize_t got = ::read(descriptor, into, count);
        if (got >= 0 || errno != EINTR) {
            // equivalent: at the file's end (0) the size check that ends the read replaces a reason set here -- mull-ignore-next: cxx_lt_to_le
            if (got < 0) {
                file.failure = systemFailure(errno);
            }
            return got;
        }
    }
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
    assetread::readUpToBound(file, static_cast<std::uintmax_t>(info.st_size), maxBytes,
                             [&file, descriptor](char* into, std::size_t count) {
                                 return readSome(descriptor, into, count, file);
                             });
}
} // namespace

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
