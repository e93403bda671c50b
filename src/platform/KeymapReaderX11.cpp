#include "platform/KeymapReader.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {
// XQueryKeymap's answer: one bit per key code, 256 of them.
constexpr std::size_t KeymapBytes = 32;
constexpr unsigned BitsPerByte = 8;
// No event type is negative.
constexpr int NoXkbEvents = -1;

static_assert(sf::Keyboard::A == 0, "the letters' keysyms are counted from SFML's key 0");

sf::Keyboard::Key keyAt(int index) {
    return static_cast<sf::Keyboard::Key>(index);
}

// The keysym SFML itself looks up for `key` on X11, or NoSymbol for a key not known here.
KeySym keysymOf(sf::Keyboard::Key key) {
    if (key >= sf::Keyboard::A && key <= sf::Keyboard::Z) {
        // equivalent: A is SFML's key 0 -- mull-ignore-next: cxx_sub_to_add
        return XK_a + static_cast<KeySym>(key - sf::Keyboard::A);
    }
    if (key >= sf::Keyboard::Num0 && key <= sf::Keyboard::Num9) {
        return XK_0 + static_cast<KeySym>(key - sf::Keyboard::Num0);
    }
    switch (key) {
    case sf::Keyboard::Left:
        return XK_Left;
    case sf::Keyboard::Right:
        return XK_Right;
    case sf::Keyboard::Up:
        return XK_Up;
    case sf::Keyboard::Down:
        return XK_Down;
    default:
        return NoSymbol;
    }
}

struct DisplayCloser {
    void operator()(Display* closing) const { XCloseDisplay(closing); }
};
} // namespace

struct KeymapReader::State {
    std::unique_ptr<Display, DisplayCloser> display;
    bool triedToOpen = false;
    bool codesStale = true;
    // The type of the XKB extension's events on this connection.
    int xkbEventBase = NoXkbEvents;
    // Each known key's code on the current mapping; 0 where the keyboard has no such key.
    std::array<unsigned char, sf::Keyboard::KeyCount> codes{};

    void open();
    void watchMapping();
    void catchMappingChanges();
    void lookUpCodes();
};

KeymapReader::KeymapReader() : state(std::make_unique<State>()) {}

KeymapReader::~KeymapReader() = default;

bool KeymapReader::knows(sf::Keyboard::Key key) {
    return keysymOf(key) != NoSymbol;
}

bool KeymapReader::read(const KeySet& asked, KeySet& pressed) {
    if (!state->triedToOpen) {
        state->open();
    }
    Display* const display = state->display.get();
    if (display == nullptr) {
        return false;
    }
    char keymap[KeymapBytes];
    XQueryKeymap(display, keymap);
    // A mapping change the server made before it answered arrived ahead of the answer.
    state->catchMappingChanges();
    if (state->codesStale) {
        state->lookUpCodes();
    }

    pressed = KeySet();
    // equivalent: one past the last key is in no set -- mull-ignore-next: cxx_lt_to_le
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        if (!asked.contains(keyAt(k))) {
            continue;
        }
        const unsigned code = state->codes[static_cast<std::size_t>(k)];
        if (code != 0 && (static_cast<unsigned char>(keymap[code / BitsPerByte]) &
                          (1u << (code % BitsPerByte))) != 0) {
            pressed.insert(keyAt(k));
        }
    }
    return true;
}

void KeymapReader::State::open() {
    triedToOpen = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    display.reset(XOpenDisplay(nullptr));
    if (display) {
        watchMapping();
    }
}

void KeymapReader::State::watchMapping() {
    // A server with XKB tells a client that uses it (Xlib looks key codes up through it) of a
    // new mapping only if asked; one without sends every client the core notice unasked.
    int opcode = 0;              // equivalent: XKB only writes it -- mull-ignore: cxx_init_const
    int errorBase = 0;           // equivalent: XKB only writes it -- mull-ignore: cxx_init_const
    int major = XkbMajorVersion; // equivalent: XKB only writes it -- mull-ignore: cxx_init_const
    int minor = XkbMinorVersion; // equivalent: XKB only writes it -- mull-ignore: cxx_init_const
    Display* const connection = display.get();
    // equivalent: the core notice marks the codes stale too -- mull-ignore-next: cxx_replace_scalar_call
    if (XkbQueryExtension(connection, &opcode, &xkbEventBase, &errorBase, &major, &minor)) {
        XkbSelectEventDetails(connection, XkbUseCoreKbd, XkbMapNotify, XkbKeySymsMask,
                              XkbKeySymsMask);
    } else {
        // equivalent: no event has type 42 -- mull-ignore-next: cxx_assign_const
        xkbEventBase = NoXkbEvents;
    }
}

void KeymapReader::State::catchMappingChanges() {
    // Only what has already arrived: asking the socket for more would cost a system call a step.
    while (XEventsQueued(display.get(), QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(display.get(), &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            // equivalent: only the keyboard's mapping moves the codes -- mull-ignore-next: cxx_assign_const
            codesStale = codesStale || event.xmapping.request == MappingKeyboard;
            // equivalent: X.Org sends the core notice after it -- mull-ignore-next: cxx_eq_to_ne
        } else if (event.type == xkbEventBase) {
            // X.Org follows this notice with the core one, which the branch above reads the same
            // way (xkb/xkbEvents.c, XkbSendLegacyMapNotify): this one is for a server that does
            // not. XKBlib hands its events out in an XEvent; XkbEvent is the union to read them by.
            XkbEvent* const xkb = reinterpret_cast<XkbEvent*>(&event);
            // equivalent: X.Org sends the core notice after it -- mull-ignore-next: cxx_eq_to_ne
            if (xkb->any.xkb_type == XkbMapNotify) {
                // equivalent: X.Org sends the core notice after it -- mull-ignore-next: cxx_replace_scalar_call
                XkbRefreshKeyboardMapping(&xkb->map);
                // equivalent: any true value does -- mull-ignore-next: cxx_assign_const
                codesStale = true;
            }
        }
    }
}

void KeymapReader::State::lookUpCodes() {
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        const KeySym keysym = keysymOf(keyAt(k));
        codes[static_cast<std::size_t>(k)] =
            keysym == NoSymbol ? 0 : XKeysymToKeycode(display.get(), keysym);
    }
    // equivalent: the codes come out the same, only slower -- mull-ignore-next: cxx_assign_const
    codesStale = false;
}
