#include "resources/AssetFile.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>
#ifndef _WIN32
#include <cerrno>
#include <cstring>
#endif

namespace fs = std::filesystem;

namespace {
std::string pattern(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    return bytes;
}

TEST(AssetFile, ReadsAFileUpToItsBoundWholeAndRefusesOneByteMoreUnread) {
    const ScratchFolder scratch("asset_bound");
    const fs::path& folder = scratch.path();
    struct Case {
        std::size_t size;
        std::size_t bound;
        bool read;
    };
    for (const Case& c : {Case{0, 0, true}, Case{100, 100, true}, Case{100, 99, false},
                          Case{70000, 1 << 20, true}}) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, bound " + std::to_string(c.bound));
        const fs::path path = folder / ("file" + std::to_string(c.size));
        const std::string content = pattern(c.size);
        std::ofstream(path, std::ios::binary) << content;
        const AssetFile file = readAssetFile(path.string(), c.bound);
        EXPECT_EQ(file.ok(), c.read) << file.failure;
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.read ? content : "");
        if (!c.read) {
            EXPECT_EQ(file.failure, std::to_string(c.size) + " bytes, more than the " +
                                        std::to_string(c.bound) + " such a file may have");
        }
    }
}

#ifndef _WIN32
// Reads the file as the game reads an asset, with room for 100 bytes, and expects all of it back.
void expectReadWhole(const fs::path& path, const std::string& content) {
    const AssetFile file = readAssetFile(path.string(), 100);
    EXPECT_TRUE(file.ok()) << file.failure;
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), content);
}

// A packaged game may find its fonts through links into the system's font folders.
TEST(AssetFile, FollowsASymbolicLinkToTheFile) {
    const ScratchFolder scratch("asset_link");
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "real.ttf", std::ios::binary) << "font bytes";
    fs::create_symlink("real.ttf", folder / "link.ttf");
    expectReadWhole(folder / "link.ttf", "font bytes");
}

// An earlier call interrupted by a signal (the window's event poll) may leave errno at EINTR; a
// read that succeeded is not taken for one to retry.
TEST(AssetFile, ReadsWhateverErrnoAnEarlierCallLeft) {
    const ScratchFolder scratch("asset_errno");
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "beep.wav", std::ios::binary) << "sound bytes";
    errno = EINTR;
    expectReadWhole(folder / "beep.wav", "sound bytes");
}

// A game started with its standard input closed opens its first file as descriptor 0.
TEST(AssetFile, ReadsAFileOpenedAsDescriptorZero) {
    const ScratchFolder scratch("asset_stdin");
    const fs::path& folder = scratch.path();
    std::ofstream(folder / "font.ttf", std::ios::binary) << "font bytes";
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_GE(savedInput, 0);
    ::close(STDIN_FILENO);
    expectReadWhole(folder / "font.ttf", "font bytes");
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
}
#endif

#ifdef __linux__
std::string readWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file may hold more than it measured (it grew since, or its file system reports no size, as
// /proc does): it is read on past its measure up to the bound, and refused beyond it.
TEST(AssetFile, ReadsAFileLongerThanItMeasuredUpToTheBoundOnly) {
    const char* const path = "/proc/self/cmdline";
    const std::string content = readWhole(path);
    // A bound of a power of two is where the buffer, doubled from one byte, meets it.
    constexpr std::size_t PowerOfTwoBound = 16;
    ASSERT_GT(content.size(), PowerOfTwoBound + 1);
    struct Case {
        std::size_t bound;
        bool read;
    };
    for (const Case& c : {Case{1 << 20, true}, Case{content.size(), true},
                          Case{content.size() - 1, false}, Case{PowerOfTwoBound, false}}) {
        SCOPED_TRACE("bound " + std::to_string(c.bound));
        const AssetFile file = readAssetFile(path, c.bound);
        EXPECT_EQ(file.ok(), c.read) << file.failure;
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.read ? content : "");
        if (!c.read) {
            EXPECT_EQ(file.failure, std::to_string(c.bound + 1) + " bytes, more than the " +
                                        std::to_string(c.bound) + " such a file may have");
        }
    }
}

// A file the system cannot read (a failing disk; here a process's own memory, whose first page is
// never mapped) is refused with the system's words, and nothing of it is held.
TEST(AssetFile, RefusesAFileThatCannotBeReadWithTheSystemsReason) {
    const AssetFile file = readAssetFile("/proc/self/mem", 100);
    EXPECT_EQ(file.failure, std::strerror(EIO));
    EXPECT_TRUE(file.bytes.empty());
}
#endif
} // namespace
