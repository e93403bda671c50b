#include "platform/Desktop.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

#include <memory>

// After SFML's headers: Xlib's macros (None, Bool, Status) would otherwise rename their words.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {
// A window manager maps a new window within a few frames; one that has not in a second never
// will, and the game starts where SFML put it rather than wait longer.
const sf::Time ShownWithin = sf::seconds(1);
const sf::Time PollEvery = sf::milliseconds(5);
// RandR's monitor list arrived with version 1.5; asking an older server for it is an error that
// ends the program.
constexpr int MonitorsMajor = 1;
constexpr int MonitorsMinor = 5;
// _NET_FRAME_EXTENTS: left, right, top, bottom.
constexpr long FrameValues = 4;
// _NET_WM_STATE's client message: add the state, asked by an ordinary program.
constexpr long StateAdd = 1;
constexpr long SourceApplication = 1;

struct DisplayCloser {
    void operator()(Display* closing) const { XCloseDisplay(closing); }
};
using OwnConnection = std::unique_ptr<Display, DisplayCloser>;

struct MonitorsFree {
    void operator()(XRRMonitorInfo* monitors) const { XRRFreeMonitors(monitors); }
};

struct PropertyFree {
    void operator()(unsigned char* data) const { XFree(data); }
};
using PropertyData = std::unique_ptr<unsigned char, PropertyFree>;

// A connection of the game's own, beside SFML's: the display DISPLAY names, the one SFML opened.
OwnConnection openDisplay() {
    return OwnConnection(XOpenDisplay(nullptr));
}

bool serverListsMonitors(Display* display) {
    // equivalent: set by the call that succeeds, unread where it fails -- mull-ignore-next: cxx_init_const
    int eventBase = 0;
    // equivalent: set by the call that succeeds, unread where it fails -- mull-ignore-next: cxx_init_const
    int errorBase = 0;
    // equivalent: set by the call that succeeds, unread where it fails -- mull-ignore-next: cxx_init_const
    int major = 0;
    // equivalent: set by the call that succeeds, unread where it fails -- mull-ignore-next: cxx_init_const
    int minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) != 0 &&
           XRRQueryVersion(display, &major, &minor) != 0 &&
           (major > MonitorsMajor || (major == MonitorsMajor && minor >= MonitorsMinor));
}

ScreenRect wholeScreen(Display* display) {
    const int screen = DefaultScreen(display);
    return {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

// The atom of `name` where some client has made it already; None where none has, so no window
// manager uses it.
Atom existingAtom(Display* display, const char* name) {
    return XInternAtom(display, name, True);
}

// The window manager lists what it does in _NET_SUPPORTED on the root window.
bool windowManagerSupports(Display* display, Atom feature) {
    const Atom supported = existingAtom(display, "_NET_SUPPORTED");
    if (supported == None || feature == None) {
        return false;
    }
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    Atom type = None;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    int format = 0;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    unsigned long count = 0;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    unsigned long left = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, (~0L),
                                          False, XA_ATOM, &type, &format, &count, &left, &raw);
    const PropertyData data(raw);
    // equivalent: the data is missing only with no type, refused before -- mull-ignore-next: cxx_replace_scalar_call
    if (status != Success || type != XA_ATOM || format != 32 || !data) {
        return false;
    }
    // Xlib hands a property of 32-bit items over as longs.
    const auto* atoms = reinterpret_cast<const Atom*>(data.get());
    for (unsigned long i = 0; i < count; ++i) {
        if (atoms[i] == feature) {
            return true;
        }
    }
    return false;
}

bool isViewable(Display* display, ::Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Polls `ready` until it holds or the window's time to be shown, counted by `clock`, is up.
template <typename Ready> bool waitFor(const sf::Clock& clock, Ready ready) {
    while (!ready()) {
        if (clock.getElapsedTime() >= ShownWithin) {
            return false;
        }
        // equivalent: unpaused, the poll only spins faster within the same second -- mull-ignore-next: cxx_remove_void_call
        sf::sleep(PollEvery);
    }
    return true;
}

bool readFrame(Display* display, ::Window window, Atom extents, FrameExtents& frame) {
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    Atom type = None;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    int format = 0;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    unsigned long count = 0;
    // equivalent: Xlib sets it whenever it answers Success -- mull-ignore-next: cxx_init_const
    unsigned long left = 0;
    unsigned char* raw = nullptr;
    const int status = XGetWindowProperty(display, window, extents, 0, FrameValues, False,
                                          XA_CARDINAL, &type, &format, &count, &left, &raw);
    const PropertyData data(raw);
    // equivalent: the data is missing only with no type, refused before -- mull-ignore-next: cxx_replace_scalar_call
    if (status != Success || type != XA_CARDINAL || format != 32 || !data ||
        count != static_cast<unsigned long>(FrameValues)) {
        return false;
    }
    const auto* values = reinterpret_cast<const long*>(data.get());
    frame = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
             static_cast<int>(values[3])};
    return true;
}
} // namespace

namespace Desktop {
ScreenRect primaryMonitor() {
    const OwnConnection connection = openDisplay();
    Display* const display = connection.get();
    if (display == nullptr) {
        return {};
    }
    if (!serverListsMonitors(display)) {
        return wholeScreen(display);
    }
    // equivalent: libXrandr sets the count before it asks -- mull-ignore-next: cxx_init_const
    int count = 0;
    const std::unique_ptr<XRRMonitorInfo, MonitorsFree> monitors(
        XRRGetMonitors(display, DefaultRootWindow(display), True, &count));
    // equivalent: a missing list comes only with a count of 0 or -1 -- mull-ignore-next: cxx_replace_scalar_call
    const bool listed = static_cast<bool>(monitors);
    // equivalent: a count of 0 comes with no list -- mull-ignore-next: cxx_le_to_lt
    if (!listed || count <= 0) {
        return wholeScreen(display);
    }
    // The X server lists the primary monitor first. Not every desktop names one (sway does not):
    // then the first is the one the player looks at.
    const XRRMonitorInfo& chosen = monitors.get()[0];
    return {chosen.x, chosen.y, chosen.width, chosen.height};
}

FrameExtents frameOnceShown(sf::WindowHandle window) {
    const OwnConnection connection = openDisplay();
    Display* const display = connection.get();
    if (display == nullptr) {
        return {};
    }
    const sf::Clock clock;
    if (!waitFor(clock, [&] { return isViewable(display, window); })) {
        return {};
    }
    // A window manager that draws frames says how large on the window itself, sometimes only
    // just after showing it; one that does not say draws none the game could measure.
    const Atom extents = existingAtom(display, "_NET_FRAME_EXTENTS");
    FrameExtents frame;
    if (windowManagerSupports(display, extents)) {
        waitFor(clock, [&] { return readFrame(display, window, extents, frame); });
    }
    return frame;
}

void askFullscreen(sf::WindowHandle window) {
    const OwnConnection connection = openDisplay();
    Display* const display = connection.get();
    if (display == nullptr) {
        return;
    }
    const Atom state = existingAtom(display, "_NET_WM_STATE");
    const Atom fullscreen = existingAtom(display, "_NET_WM_STATE_FULLSCREEN");
    if (state == None || !windowManagerSupports(display, fullscreen)) {
        return;
    }
    // A window manager hears a state change only for a window it has taken on.
    const sf::Clock clock;
    if (!waitFor(clock, [&] { return isViewable(display, window); })) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = StateAdd;
    event.xclient.data.l[1] = static_cast<long>(fullscreen);
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = SourceApplication;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureNotifyMask | SubstructureRedirectMask, &event);
    // Closing the connection sends what it holds.
}
} // namespace Desktop
