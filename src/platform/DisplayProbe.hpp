#pragma once

#include <string>

// The window system asked before any window is made. SFML ends the whole program (abort, core
// dump) when it cannot open the display, so the entry asks first and can say so in a sentence.
namespace DisplayProbe {
// Opens the display the window would go to and closes it again (DisplayProbeX11.cpp). Always
// true where windows need no display server (DisplayProbeWindows.cpp).
bool canOpenDisplay();
// One line for the player when it cannot, naming the display that was tried.
std::string noDisplayMessage();
} // namespace DisplayProbe
