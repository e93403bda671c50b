#pragma once

// What the window manager draws around a window's inside: the title bar and the borders, in
// pixels on each side. All 0 for a borderless window or where no window manager frames it.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
