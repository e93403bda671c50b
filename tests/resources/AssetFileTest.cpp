/*
 * Runs readAssetFile on real files in a temporary folder that each test makes for itself and
 * removes as its last step. A file within its bound must come back byte for byte; one over it must
 * give no bytes and a failure text with both sizes.
 */
#include "resources/AssetFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// The process id keeps test programs running side by side apart, and name keeps the tests of one
// program apart. Whatever stood at that path before goes first.
fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("kelvarin_asset_" + std::to_string(::getpid()) + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string pattern(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    return bytes;
}

TEST(AssetFile, ReadsAFileUpToItsBoundWholeAndRefusesOneByteMoreUnread) {
    const fs::path folder = freshFolder("bound");
    struct Case {
        std::size_t size;
        std::size_t bound;
        bool read;
    };
    // The bound is inclusive: 100 bytes pass at 100 and fail at 99, and an empty file passes even
    // at 0.
    for (const Case& c : {Case{0, 0, true}, Case{100, 100, true}, Case{100, 99, false},
                          Case{70000, 1 << 20, true}}) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, bound " + std::to_string(c.bound));
        const fs::path path = folder / ("file" + std::to_string(c.size));
        const std::string content = pattern(c.size);
        // The unnamed stream closes at the end of this statement, so the whole content is written
        // before the read below.
        std::ofstream(path, std::ios::binary) << content;
        const AssetFile file = readAssetFile(path.string(), c.bound);
        EXPECT_EQ(file.ok(), c.read) << file.failure;
        EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.read ? content : "");
        if (!c.read) {
            EXPECT_EQ(file.failure, std::to_string(c.size) + " bytes, more than the " +
                                        std::to_string(c.bound) + " such a file may have");
        }
    }
    fs::remove_all(folder);
}

#ifndef _WIN32
// A packaged game may find its fonts through links into the system's font folders.
TEST(AssetFile, FollowsASymbolicLinkToTheFile) {
    const fs::path folder = freshFolder("link");
    std::ofstream(folder / "real.ttf", std::ios::binary) << "font bytes";
    // The target is relative and so resolved from the link's own folder, wherever the temporary
    // folder lies.
    fs::create_symlink("real.ttf", folder / "link.ttf");
    const AssetFile file = readAssetFile((folder / "link.ttf").string(), 100);
    EXPECT_TRUE(file.ok()) << file.failure;
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), "font bytes");
    fs::remove_all(folder);
}
#endif
} // namespace
