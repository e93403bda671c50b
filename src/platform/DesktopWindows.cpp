#include "platform/Desktop.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <windows.h>

namespace Desktop {
ScreenRect primaryMonitor() {
    // SFML's desktop mode is the primary display's current mode (EnumDisplaySettings of the
    // primary device), in the device's own pixels whether or not the program is DPI-aware yet;
    // Windows puts the primary display's top-left at the desktop's origin.
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    return {0, 0, static_cast<int>(desktop.width), static_cast<int>(desktop.height)};
}

FrameExtents frameOnceShown(sf::WindowHandle window) {
    // Windows draws the frame as it makes the window: nothing to wait for.
    RECT outer{};
    RECT inside{};
    POINT insideOrigin{0, 0};
    if (GetWindowRect(window, &outer) == 0 || GetClientRect(window, &inside) == 0 ||
        ClientToScreen(window, &insideOrigin) == 0) {
        return {};
    }
    return {insideOrigin.x - outer.left, outer.right - (insideOrigin.x + inside.right),
            insideOrigin.y - outer.top, outer.bottom - (insideOrigin.y + inside.bottom)};
}

void askFullscreen(sf::WindowHandle) {
    // Windows has no fullscreen state to ask for: it takes a borderless window that covers the
    // whole monitor for a fullscreen one and keeps the taskbar behind it.
}
} // namespace Desktop
