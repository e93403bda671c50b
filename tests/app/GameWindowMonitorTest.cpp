// The game's window on a desktop of two monitors, the primary one not at the screen's corner, and
// a window manager that offers a fullscreen state. The test adds the monitor through RandR and
// plays the manager from its own connection. There is no X server on Windows.
#if !defined(_WIN32)

#include "app/GameWindow.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include "support/WindowOnScreen.hpp"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {
const sf::Time SettlesWithin = sf::seconds(2);
// The primary monitor: smaller than the screen and away from its corner, so that neither SFML's
// own place (the middle of the whole screen) nor the screen's corner is the monitor's.
constexpr int MonitorX = 200;
constexpr int MonitorY = 100;
constexpr int MonitorWidth = 1600;
constexpr int MonitorHeight = 900;
constexpr int ArenaWidth = 1280;
constexpr int ArenaHeight = 720;

class GameWindowOnMonitor : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(display, nullptr) << "run under an X server (xvfb-run)";
        root = DefaultRootWindow(display);
        monitorName = XInternAtom(display, "KELVARIN_TEST_PRIMARY", False);
        supported = XInternAtom(display, "_NET_SUPPORTED", False);
        const std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> monitor(
            XRRAllocateMonitor(display, 0), XRRFreeMonitors);
        monitor->name = monitorName;
        monitor->primary = True;
        monitor->x = MonitorX;
        monitor->y = MonitorY;
        monitor->width = MonitorWidth;
        monitor->height = MonitorHeight;
        monitor->mwidth = MonitorWidth / 4;
        monitor->mheight = MonitorHeight / 4;
        XRRSetMonitor(display, root, monitor.get());
        // A manager makes the names of what it offers, the state's own among them.
        const Atom offered[] = {XInternAtom(display, "_NET_WM_STATE", False),
                                XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)};
        XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        // A manager hears what is sent to the root window by watching what happens below it.
        XSelectInput(display, root, SubstructureNotifyMask);
        XSync(display, False);
    }

    // The next program on the server meets one monitor and no manager again.
    void TearDown() override {
        if (display == nullptr) {
            return;
        }
        XSelectInput(display, root, NoEventMask);
        XDeleteProperty(display, root, supported);
        XRRDeleteMonitor(display, root, monitorName);
        XSync(display, False);
    }

    // Whether the game asked the manager for `window`'s fullscreen state.
    bool askedFullscreen(::Window window) {
        XSync(display, False);
        XEvent event{};
        bool asked = false;
        while (XCheckTypedWindowEvent(display, window, ClientMessage, &event) == True) {
            asked =
                asked || event.xclient.message_type == XInternAtom(display, "_NET_WM_STATE", False);
        }
        return asked;
    }

    const std::unique_ptr<Display, int (*)(Display*)> connection{XOpenDisplay(nullptr),
                                                                 XCloseDisplay};
    Display* const display = connection.get();
    ::Window root = 0;
    Atom monitorName = 0;
    Atom supported = 0;
};

// The windowed game stands in the middle of the primary monitor; the fullscreen one covers that
// monitor, not the whole screen, and asks the manager to keep it above the desktop's panels.
TEST_F(GameWindowOnMonitor, StandsOnThePrimaryMonitor) {
    sf::RenderWindow window;
    openGameWindow(window, "Kelvarin", false);
    const ScreenRect centred{MonitorX + (MonitorWidth - ArenaWidth) / 2,
                             MonitorY + (MonitorHeight - ArenaHeight) / 2, ArenaWidth, ArenaHeight};
    EXPECT_EQ(settledRect(display, window.getSystemHandle(), centred, SettlesWithin), centred);
    EXPECT_FALSE(askedFullscreen(window.getSystemHandle()));

    openGameWindow(window, "Kelvarin", true);
    const ScreenRect monitor{MonitorX, MonitorY, MonitorWidth, MonitorHeight};
    EXPECT_EQ(settledRect(display, window.getSystemHandle(), monitor, SettlesWithin), monitor);
    EXPECT_TRUE(askedFullscreen(window.getSystemHandle()));
}
} // namespace

#endif
