#pragma once

#include <string>

// The portable build keeps its Resources beside the program, wherever the player unpacked it and
// from wherever it is started: the program first makes its own folder the working folder.
namespace ProgramFolder {
// Makes the folder of the file that `path` names, after every symbolic link on the way is
// followed, the working folder. Returns an empty string when it did, else one line saying why
// not; the working folder is then unchanged.
std::string enterFolderOf(const std::string& path);
// The same for the running program: /proc/self/exe names its file even when it was started
// through a link to it.
std::string enter();
} // namespace ProgramFolder
