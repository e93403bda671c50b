#include "platform/LostDisplayHandler.hpp"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
// A display lost while playing is the player's setup going away, not a crash.
constexpr int LostDisplayStatus = 1;

// Called by Xlib on whichever connection, the keyboard reader's or the window's, first finds the
// server gone. Xlib's own handler calls exit(), whose destructors would close the reader's dead
// connection and so call the handler, and exit(), once more; this one ends the program at once.
[[noreturn]] int endOnLostDisplay(Display* display) {
    std::cerr << "Kelvarin lost its display (DISPLAY=" << XDisplayString(display)
              << "); the game ends" << std::endl;
    // What the program wrote to the standard output and not yet out; _Exit would drop it. The
    // equivalent: cerr's tie to cout flushed stdout already -- mull-ignore-next: cxx_replace_scalar_call
    std::fflush(nullptr);
    // whole-program: tests/platform/lost_display_test.sh -- mull-ignore-next: cxx_remove_void_call
    std::_Exit(LostDisplayStatus);
}
} // namespace

LostDisplayHandler::LostDisplayHandler()
    : previous(reinterpret_cast<void (*)()>(XSetIOErrorHandler(endOnLostDisplay))) {}

LostDisplayHandler::~LostDisplayHandler() {
    XSetIOErrorHandler(reinterpret_cast<XIOErrorHandler>(previous));
}
