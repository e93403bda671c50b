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
    // line above has flushed it already (std::cerr is tied to std::cout, whose flush is
    // fflush(stdout) while it shares stdio's buffer: libstdc++'s stdio_sync_filebuf::sync), and the
    // game writes no other stdio stream: this flush is for a stream added later.
    std::fflush(nullptr); // mull-ignore: cxx_replace_scalar_call
    // Only a lost display reaches this, which Platform.LostDisplayEndsTheProgramOnce plays and
    // mull does not run; left out by hand, that test fails: the program hangs on.
    std::_Exit(LostDisplayStatus); // mull-ignore: cxx_remove_void_call
}
} // namespace

LostDisplayHandler::LostDisplayHandler()
    : previous(reinterpret_cast<void (*)()>(XSetIOErrorHandler(endOnLostDisplay))) {}

LostDisplayHandler::~LostDisplayHandler() {
    XSetIOErrorHandler(reinterpret_cast<XIOErrorHandler>(previous));
}
