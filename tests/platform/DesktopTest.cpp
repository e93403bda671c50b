// The desktop as the game asks the X server and its window manager about it. The tests' X server
// runs no window manager: the test plays one from its own connection, as far as the game asks
// (what it supports, the frame it drew, the fullscreen state asked of it), and a second monitor
// is added through RandR as the desktop's settings would. There is no X server on Windows.
#if !defined(_WIN32)

#include "platform/Desktop.hpp"
#include "support/DesktopRects.hpp"

#include <SFML/System/Clock.hpp>

#include <gtest/gtest.h>

#include <SFML/System/Sleep.hpp>

#include <memory>
#include <ostream>
#include <thread>
#include <vector>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {
// The game waits a second at most for its window to be shown; a little more covers the test's
// own work around the call.
const sf::Time GivesUpWithin = sf::milliseconds(1500);
constexpr int WindowSize = 64;
const FrameExtents TitleBar{1, 2, 37, 3};
// A manager that takes its time: it maps the window a moment after the game asks, and says how
// large its frame is a moment after that.
const sf::Time ManagerPause = sf::milliseconds(50);
constexpr long StateAdd = 1;
constexpr long SourceApplication = 1;

// The test's connection and its window; whatever the test says of itself on the root window is
// taken back when it ends, so the next program on the server meets a desktop with no manager.
class DesktopTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(display, nullptr) << "run under an X server (xvfb-run)";
        root = DefaultRootWindow(display);
        window = XCreateSimpleWindow(display, root, 0, 0, WindowSize, WindowSize, 0, 0, 0);
        supported = atom("_NET_SUPPORTED");
        extents = atom("_NET_FRAME_EXTENTS");
        state = atom("_NET_WM_STATE");
        fullscreen = atom("_NET_WM_STATE_FULLSCREEN");
        XSync(display, False);
    }

    void TearDown() override {
        if (display == nullptr) {
            return;
        }
        XDeleteProperty(display, root, supported);
        for (const Atom monitor : addedMonitors) {
            XRRDeleteMonitor(display, root, monitor);
        }
        XDestroyWindow(display, window);
        XSync(display, False);
    }

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }

    // The manager's list, the feature asked for last, so that only a search of the whole list
    // finds it.
    void managerSupports(const std::vector<Atom>& features) {
        std::vector<Atom> listed{atom("_NET_WM_NAME"), atom("_NET_ACTIVE_WINDOW")};
        listed.insert(listed.end(), features.begin(), features.end());
        XChangeProperty(display, root, supported, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(listed.data()),
                        static_cast<int>(listed.size()));
        XSync(display, False);
    }

    void drawFrame(const FrameExtents& frame) {
        // Xlib takes a property of 32-bit items as longs.
        const long values[] = {frame.left, frame.right, frame.top, frame.bottom};
        XChangeProperty(display, window, extents, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values), 4);
        XSync(display, False);
    }

    // With no manager to take it on, a mapped window is viewable at once.
    void show() {
        XMapWindow(display, window);
        XSync(display, False);
    }

    void addMonitor(const char* name, const ScreenRect& rect, bool primary) {
        const std::unique_ptr<XRRMonitorInfo, decltype(&XRRFreeMonitors)> monitor(
            XRRAllocateMonitor(display, 0), XRRFreeMonitors);
        monitor->name = atom(name);
        monitor->primary = primary ? True : False;
        monitor->x = rect.x;
        monitor->y = rect.y;
        monitor->width = rect.width;
        monitor->height = rect.height;
        monitor->mwidth = rect.width / 4;
        monitor->mheight = rect.height / 4;
        XRRSetMonitor(display, root, monitor.get());
        addedMonitors.push_back(monitor->name);
        XSync(display, False);
    }

    const std::unique_ptr<Display, int (*)(Display*)> connection{XOpenDisplay(nullptr),
                                                                 XCloseDisplay};
    Display* const display = connection.get();
    ::Window root = 0;
    ::Window window = 0;
    Atom supported = 0;
    Atom extents = 0;
    Atom state = 0;
    Atom fullscreen = 0;
    std::vector<Atom> addedMonitors;
};

struct FrameCase {
    const char* what;
    bool supportsExtents;
    bool drawsFrame;
    bool shown;
    FrameExtents expected;
};

class FrameOnceShown : public DesktopTest, public testing::WithParamInterface<FrameCase> {};

// The frame is read from the window once it is shown, and only where the manager says it gives
// one; a window never shown gives up within the second rather than hold the game's start.
TEST_P(FrameOnceShown, IsTheFrameTheManagerDrew) {
    const FrameCase& c = GetParam();
    if (c.supportsExtents) {
        managerSupports({extents});
    } else {
        managerSupports({});
    }
    if (c.drawsFrame) {
        drawFrame(TitleBar);
    }
    if (c.shown) {
        show();
    }
    const sf::Clock clock;
    EXPECT_EQ(Desktop::frameOnceShown(window), c.expected) << c.what;
    EXPECT_LT(clock.getElapsedTime(), GivesUpWithin) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, FrameOnceShown,
    testing::Values(FrameCase{"a manager that draws a frame", true, true, true, TitleBar},
                    FrameCase{"a manager that does not say it draws one", false, true, true, {}},
                    FrameCase{"a manager that says so but drew none", true, false, true, {}},
                    FrameCase{"a window never shown", true, true, false, {}}));

TEST_F(DesktopTest, WaitsForASlowManagerToShowTheWindowAndSayItsFrame) {
    managerSupports({extents});
    const ::Window shown = window;
    std::thread manager([shown] {
        const std::unique_ptr<Display, int (*)(Display*)> own(XOpenDisplay(nullptr), XCloseDisplay);
        sf::sleep(ManagerPause);
        XMapWindow(own.get(), shown);
        XSync(own.get(), False);
        sf::sleep(ManagerPause);
        const long values[] = {TitleBar.left, TitleBar.right, TitleBar.top, TitleBar.bottom};
        XChangeProperty(own.get(), shown, XInternAtom(own.get(), "_NET_FRAME_EXTENTS", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values), 4);
        XSync(own.get(), False);
    });
    const FrameExtents frame = Desktop::frameOnceShown(window);
    manager.join();
    EXPECT_EQ(frame, TitleBar);
}

TEST_F(DesktopTest, NoManagerListMeansNoFrame) {
    drawFrame(TitleBar);
    show();
    EXPECT_EQ(Desktop::frameOnceShown(window), FrameExtents{});
}

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.what;
}

struct FullscreenCase {
    const char* what;
    bool supportsFullscreen;
    bool shown;
    bool asked;
};

void PrintTo(const FullscreenCase& c, std::ostream* out) {
    *out << c.what;
}

class AskFullscreen : public DesktopTest, public testing::WithParamInterface<FullscreenCase> {};

// A manager hears the fullscreen state asked of the shown window; where it does not offer the
// state, or the window is never shown, nothing is asked.
TEST_P(AskFullscreen, AsksTheManagerWhereItOffersTheState) {
    const FullscreenCase& c = GetParam();
    if (c.supportsFullscreen) {
        managerSupports({fullscreen});
    } else {
        managerSupports({extents});
    }
    if (c.shown) {
        show();
    }
    // A manager hears what is sent to the root window by watching what happens below it.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const sf::Clock clock;
    Desktop::askFullscreen(window);
    EXPECT_LT(clock.getElapsedTime(), GivesUpWithin) << c.what;
    // The game's connection is closed, so all it sent is already here.
    XSync(display, False);
    XEvent event{};
    const bool heard = XCheckTypedWindowEvent(display, window, ClientMessage, &event) == True;
    XSelectInput(display, root, NoEventMask);
    ASSERT_EQ(heard, c.asked) << c.what;
    if (!heard) {
        return;
    }
    EXPECT_EQ(event.xclient.message_type, state);
    EXPECT_EQ(event.xclient.format, 32);
    EXPECT_EQ(event.xclient.data.l[0], StateAdd);
    EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[1]), fullscreen);
    EXPECT_EQ(event.xclient.data.l[2], 0);
    EXPECT_EQ(event.xclient.data.l[3], SourceApplication);
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, AskFullscreen,
    testing::Values(FullscreenCase{"a manager with a fullscreen state", true, true, true},
                    FullscreenCase{"a manager without one", false, true, false},
                    FullscreenCase{"a window never shown", true, false, false}));

// One monitor is the whole screen; a second one named primary is where the player looks, though
// the screen's own monitor comes on too.
TEST_F(DesktopTest, PrimaryMonitorIsTheOneNamedPrimary) {
    const ScreenRect whole{0, 0, DisplayWidth(display, DefaultScreen(display)),
                           DisplayHeight(display, DefaultScreen(display))};
    EXPECT_EQ(Desktop::primaryMonitor(), whole);

    const ScreenRect side{1000, 300, 800, 600};
    addMonitor("KELVARIN_TEST_PRIMARY", side, true);
    EXPECT_EQ(Desktop::primaryMonitor(), side);
}
} // namespace

#endif
