#include "platform/DisplayProbe.hpp"

#include <X11/Xlib.h>

namespace DisplayProbe {
bool canOpenDisplay() {
    // Null: the display that DISPLAY names, the one SFML will open.
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

std::string noDisplayMessage() {
    const std::string lead = "Kelvarin needs a graphical display; none could be opened";
    // XDisplayName gives the name XOpenDisplay tried: DISPLAY's value, empty when unset.
    const std::string tried = XDisplayName(nullptr);
    if (tried.empty()) {
        return lead + " (is DISPLAY set?)";
    }
    return lead + " at DISPLAY=" + tried;
}
} // namespace DisplayProbe
