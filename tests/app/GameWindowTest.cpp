// The game's window on the X server the tests run on. There is no X server on Windows.
#if !defined(_WIN32)

#include "app/GameWindow.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include "support/WindowOnScreen.hpp"
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
const sf::Time MappedWithin = sf::seconds(2);
const sf::Time DeliveredWithin = sf::milliseconds(200);
constexpr int Repeats = 5;
constexpr Time FirstPress = 1000;
constexpr Time RepeatEvery = 30;

bool waitUntilViewable(Display* display, ::Window window) {
    const sf::Clock clock;
    XWindowAttributes attributes;
    while (clock.getElapsedTime() < MappedWithin) {
        if (XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            return true;
        }
        sf::sleep(sf::milliseconds(5));
    }
    return false;
}

void sendKey(Display* display, ::Window window, KeyCode code, bool press, Time time) {
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = time;
    event.xkey.keycode = code;
    event.xkey.same_screen = True;
    XSendEvent(display, window, False, press ? KeyPressMask : KeyReleaseMask, &event);
}

// A key held down moves the menu's focus once, not once per repeat of the keyboard. The X server
// repeats a held key as a release and a press at the same moment, again and again; the events
// are sent to the window itself, so the test needs neither the keyboard's focus nor the server's
// repeat settings, which other programs on the server share.
TEST(GameWindow, AKeyHeldDownIsPressedOnce) {
    // The test's own connection, closed however the test ends.
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr),
                                                                 XCloseDisplay);
    Display* const display = connection.get();
    ASSERT_NE(display, nullptr) << "run under an X server (xvfb-run)";
    sf::RenderWindow window;
    openGameWindow(window, "Kelvarin", false);
    const ::Window handle = window.getSystemHandle();
    ASSERT_TRUE(waitUntilViewable(display, handle));

    const KeyCode down = XKeysymToKeycode(display, XK_Down);
    Time time = FirstPress;
    sendKey(display, handle, down, true, time);
    for (int i = 0; i < Repeats; ++i) {
        time += RepeatEvery;
        sendKey(display, handle, down, false, time);
        sendKey(display, handle, down, true, time);
    }
    sendKey(display, handle, down, false, time + RepeatEvery);
    XSync(display, False);

    int presses = 0;
    int releases = 0;
    const sf::Clock clock;
    sf::Event event;
    while (releases == 0 && clock.getElapsedTime() < DeliveredWithin) {
        while (window.pollEvent(event)) {
            if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Down) {
                ++presses;
            } else if (event.type == sf::Event::KeyReleased &&
                       event.key.code == sf::Keyboard::Down) {
                ++releases;
            }
        }
        sf::sleep(sf::milliseconds(2));
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// With no window manager to move it, the window stands where the game put it: the windowed one
// in the middle of the screen (SFML alone would put it 600 pixels down a 1080-pixel screen, its
// lowest 240 below the edge), the fullscreen one over the whole of it.
TEST(GameWindow, StandsInTheMiddleOfTheScreenAndFullscreenCoversIt) {
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr),
                                                                 XCloseDisplay);
    Display* const display = connection.get();
    ASSERT_NE(display, nullptr) << "run under an X server (xvfb-run)";
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));

    sf::RenderWindow window;
    openGameWindow(window, "Kelvarin", false);
    ASSERT_TRUE(waitUntilViewable(display, window.getSystemHandle()));
    const ScreenRect centred{(screenWidth - 1280) / 2, (screenHeight - 720) / 2, 1280, 720};
    EXPECT_EQ(settledRect(display, window.getSystemHandle(), centred, MappedWithin), centred);

    openGameWindow(window, "Kelvarin", true);
    ASSERT_TRUE(waitUntilViewable(display, window.getSystemHandle()));
    const ScreenRect whole{0, 0, screenWidth, screenHeight};
    EXPECT_EQ(settledRect(display, window.getSystemHandle(), whole, MappedWithin), whole);

    openGameWindow(window, "Kelvarin", false);
    ASSERT_TRUE(waitUntilViewable(display, window.getSystemHandle()));
    EXPECT_EQ(settledRect(display, window.getSystemHandle(), centred, MappedWithin), centred);
}
} // namespace

#endif
