#pragma once

// While it lives, a display that goes away ends the program at once with one line and status 1
// (LostDisplayHandlerX11.cpp): the game holds one from before it opens its window until after the
// window is gone, and puts back whatever handled the loss before. Windows has no display server
// to lose (LostDisplayHandlerWindows.cpp).
class LostDisplayHandler {
public:
    LostDisplayHandler();
    ~LostDisplayHandler();
    LostDisplayHandler(const LostDisplayHandler&) = delete;
    LostDisplayHandler& operator=(const LostDisplayHandler&) = delete;

private:
    // The handler it replaced, put back when it goes: an Xlib handler on X11, kept as the one
    // function pointer type every other converts to and back from.
    void (*previous)() = nullptr;
};
