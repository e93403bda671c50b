// The portable program finds Resources beside itself however it is started: from another folder,
// through links, from a folder whose name has spaces. Only the Linux build does that.
#if !defined(_WIN32)

#include "platform/ProgramFolder.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A program file in "a game folder", links to it from elsewhere, and a dangling link. The working
// folder is put back after each test: the other tests read Resources from it.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        start = fs::current_path();
        gameFolder = base / "a game folder";
        elsewhere = base / "somewhere else";
        fs::create_directories(gameFolder);
        fs::create_directories(elsewhere);
        std::ofstream(gameFolder / "kelvarin") << "program";
        fs::create_symlink("../a game folder/kelvarin", elsewhere / "kelvarin");
        fs::create_symlink(elsewhere / "kelvarin", base / "link to a link");
        fs::create_symlink(base / "gone", elsewhere / "dangling");
    }
    void TearDown() override { fs::current_path(start); }
    fs::path start;
    const ScratchFolder scratch{"program_folder"};
    const fs::path& base = scratch.path();
    fs::path gameFolder;
    fs::path elsewhere;
};

TEST_F(ProgramFolderTest, EntersTheFolderOfTheFileTheLinksLeadTo) {
    struct Case {
        fs::path cwd;
        std::string path;
    };
    const std::vector<Case> cases = {
        {start, (gameFolder / "kelvarin").string()},
        {start, (elsewhere / "kelvarin").string()},
        {start, (base / "link to a link").string()},
        // Started as ./kelvarin: the path is read from the folder it was started in.
        {elsewhere, "kelvarin"},
    };
    for (const Case& c : cases) {
        fs::current_path(c.cwd);
        EXPECT_EQ(ProgramFolder::enterFolderOf(c.path), "") << c.path;
        EXPECT_EQ(fs::current_path(), fs::canonical(gameFolder)) << c.path;
    }
}

TEST_F(ProgramFolderTest, StaysAndSaysWhyWhenThePathLeadsNowhere) {
    // Two links to each other: the path leads round and round, not to a missing file.
    fs::create_symlink(base / "round b", base / "round a");
    fs::create_symlink(base / "round a", base / "round b");
    struct Case {
        fs::path path;
        std::errc why;
    };
    const Case cases[] = {{base / "missing", std::errc::no_such_file_or_directory},
                          {elsewhere / "dangling", std::errc::no_such_file_or_directory},
                          {base / "round a", std::errc::too_many_symbolic_link_levels}};
    for (const auto& [path, why] : cases) {
        fs::current_path(elsewhere);
        const std::string message = ProgramFolder::enterFolderOf(path.string());
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(std::make_error_code(why).message()), std::string::npos) << message;
        EXPECT_NE(message.find(fs::current_path().string()), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(fs::current_path(), fs::canonical(elsewhere)) << path;
    }
}

TEST_F(ProgramFolderTest, EntersTheRunningProgramsOwnFolder) {
    fs::current_path(elsewhere);
    EXPECT_EQ(ProgramFolder::enter(), "");
    EXPECT_EQ(fs::current_path(), fs::canonical(KELVARIN_TEST_PROGRAM_DIR));
}
} // namespace

#endif
