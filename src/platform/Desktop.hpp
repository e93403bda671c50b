#pragma once

#include "platform/FrameExtents.hpp"
#include "platform/ScreenRect.hpp"

#include <SFML/Window/WindowHandle.hpp>

// The desktop the game's window lives on, asked of the window system itself: SFML centres a
// new window across the whole X screen (every monitor together) and offers no monitor list.
// DesktopX11.cpp asks the X server and its window manager, DesktopWindows.cpp asks Windows.
namespace Desktop {
// The monitor the player looks at: the primary one, else the first; the whole screen where the
// window system cannot tell its monitors apart.
ScreenRect primaryMonitor();
// Waits, a second at most, until the window manager has put the new window on the screen, and
// gives the frame it drew around it (all 0 where there is none).
FrameExtents frameOnceShown(sf::WindowHandle window);
// Asks the window manager to show the window in its fullscreen state, on the monitor it stands
// on, above any panel; nothing where the desktop has no such state.
void askFullscreen(sf::WindowHandle window);
} // namespace Desktop
