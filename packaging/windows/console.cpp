// kelvarin.exe is a GUI program, so a double-click opens no console window. Such a program has no
// console of its own: started from a command prompt, its standard output would go nowhere and the
// "Couldn't load" diagnostic would be lost. Before main runs, if the output is not redirected to a
// file or a pipe (which works without help), it is attached to the console of the parent, if any.
#include <windows.h>

#include <cstdio>

namespace {

bool redirected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

struct ParentConsole {
    ParentConsole() {
        if (redirected(STD_OUTPUT_HANDLE) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
            return;
        }
        // std::cout writes through stdout (the streams are synchronised with C's), so reopening
        // stdout is enough.
        std::FILE* ignored = nullptr;
        freopen_s(&ignored, "CONOUT$", "w", stdout);
        if (!redirected(STD_ERROR_HANDLE)) {
            freopen_s(&ignored, "CONOUT$", "w", stderr);
        }
    }
};

const ParentConsole parentConsole;

} // namespace
