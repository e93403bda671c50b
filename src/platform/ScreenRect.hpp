#pragma once

// A rectangle of the desktop in its own pixels: a monitor, or where a window goes. The origin is
// the X screen's top-left on X11, and the primary monitor's on Windows, where a monitor left of
// or above the primary one has negative coordinates.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
