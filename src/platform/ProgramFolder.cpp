/*
 * Moves the working folder to the one that holds a given file. enter hands the running program's
 * link to enterFolderOf, which resolves the path first and changes folder only if that worked, so
 * a failure of either step ends in the same message.
 */
#include "platform/ProgramFolder.hpp"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The kernel's link to the running program's file.
const char* const OwnProgramLink = "/proc/self/exe";
} // namespace

namespace ProgramFolder {
std::string enterFolderOf(const std::string& path) {
    std::error_code error;
    const fs::path file = fs::canonical(path, error);
    if (!error) {
        // one-name: ProgramFolderTest.EntersTheFolderOfTheFileTheLinksLeadTo -- mull-ignore-next: cxx_remove_void_call
        fs::current_path(file.parent_path(), error);
    }
    if (error) {
        // A separate code, since this call would overwrite the failure in error that the message
        // still needs.
        std::error_code unused;
        const std::string stayed = fs::current_path(unused).string();
        return "Kelvarin could not change to the folder of " + path + " (" + error.message() +
               "); looking for Resources in " + stayed;
    }
    return {};
}

std::string enter() {
    return enterFolderOf(OwnProgramLink);
}
} // namespace ProgramFolder
