#pragma once

#include "support/DesktopRects.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

// After the headers whose names Xlib's macros (None, Bool) would otherwise replace.
#include <X11/Xlib.h>

// Where a window's inside stands on the screen, as any other program sees it.
inline ScreenRect rectOnScreen(Display* display, ::Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0;
    int y = 0;
    ::Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// The window's rectangle once it reaches `expected` (the game moves its window just after it is
// shown), or the last one seen when it does not within `within`.
inline ScreenRect settledRect(Display* display, ::Window window, const ScreenRect& expected,
                              sf::Time within) {
    const sf::Clock clock;
    ScreenRect seen = rectOnScreen(display, window);
    while (!(seen == expected) && clock.getElapsedTime() < within) {
        sf::sleep(sf::milliseconds(5));
        seen = rectOnScreen(display, window);
    }
    return seen;
}
