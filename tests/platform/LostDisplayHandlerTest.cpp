// Xlib's handler of a lost display, as the programs that link the game find it. There is no X
// server on Windows.
#if !defined(_WIN32)

#include "platform/LostDisplayHandler.hpp"
#include "platform/Input.hpp"

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include <X11/Xlib.h>

namespace {
int standIn(Display*) {
    return 0;
}

// The handler Xlib would call now, left in place.
XIOErrorHandler currentHandler() {
    const XIOErrorHandler current = XSetIOErrorHandler(standIn);
    XSetIOErrorHandler(current);
    return current;
}
} // namespace

// Only the game, while its window is open, ends the program on a lost display: a program that
// links the game's code (a test, the benchmark) keeps Xlib's own handler, also after it reads
// the keyboard, and the handler before the game's is back once the game's is gone.
TEST(LostDisplayHandler, IsInstalledOnlyWhileItLivesAndPutsBackThePreviousOne) {
    const XIOErrorHandler atStart = XSetIOErrorHandler(nullptr);
    const XIOErrorHandler xlibOwn = XSetIOErrorHandler(nullptr);
    EXPECT_EQ(atStart, xlibOwn) << "a handler was installed before main";

    XSetIOErrorHandler(standIn);
    Input::pressedKeys(KeySet{sf::Keyboard::W});
    EXPECT_EQ(currentHandler(), standIn) << "reading the keyboard installed a handler";
    {
        const LostDisplayHandler handler;
        const XIOErrorHandler installed = currentHandler();
        EXPECT_NE(installed, standIn);
        EXPECT_NE(installed, xlibOwn);
    }
    EXPECT_EQ(currentHandler(), standIn);
    XSetIOErrorHandler(atStart);
}

#endif
