// The real keyboard on the X server the tests run on: keys held through XTest, as a person at the
// keyboard would hold them. There is no X server on Windows, where SFML reads the keys.
#if !defined(_WIN32)

#include "platform/KeymapReader.hpp"
#include "platform/DeviceInput.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
using Key = sf::Keyboard::Key;

// A connection of the test's own that holds keys and changes the keyboard's mapping; it lets go
// of the keys and puts the mapping back whatever the test's outcome, since the server outlives
// the test.
class ServerKeyboard {
public:
    ServerKeyboard() : display(XOpenDisplay(nullptr)) {
        if (display != nullptr) {
            XDisplayKeycodes(display, &minCode, &maxCode);
        }
    }
    ~ServerKeyboard() {
        if (display == nullptr) {
            return;
        }
        for (const KeyCode code : held) {
            XTestFakeKeyEvent(display, code, False, CurrentTime);
        }
        for (const Saved& saved : remapped) {
            setSymbols(saved.code, saved.symbols);
        }
        XSync(display, False);
        XCloseDisplay(display);
    }
    ServerKeyboard(const ServerKeyboard&) = delete;
    ServerKeyboard& operator=(const ServerKeyboard&) = delete;

    bool canFakeKeys() const {
        int event = 0;
        int error = 0;
        int major = 0;
        int minor = 0;
        return display != nullptr && XTestQueryExtension(display, &event, &error, &major, &minor);
    }

    KeyCode codeOf(KeySym keysym) const { return XKeysymToKeycode(display, keysym); }

    void press(KeyCode code) {
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        held.push_back(code);
        XSync(display, False);
    }

    void release(KeyCode code) {
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }

    // Moves `keysym` from its key to one that has no symbols; returns the new key's code, or 0
    // when every key has some.
    KeyCode moveToSpareKey(KeySym keysym) {
        const KeyCode from = codeOf(keysym);
        for (int code = maxCode; code >= minCode; --code) {
            const std::vector<KeySym> symbols = symbolsOf(static_cast<KeyCode>(code));
            bool empty = true;
            for (const KeySym symbol : symbols) {
                empty = empty && symbol == NoSymbol;
            }
            if (!empty) {
                continue;
            }
            const auto to = static_cast<KeyCode>(code);
            remapped.push_back({from, symbolsOf(from)});
            remapped.push_back({to, symbols});
            setSymbols(from, std::vector<KeySym>(symbols.size(), NoSymbol));
            std::vector<KeySym> moved(symbols.size(), NoSymbol);
            moved[0] = keysym;
            setSymbols(to, moved);
            XSync(display, False);
            return to;
        }
        return 0;
    }

private:
    struct Saved {
        KeyCode code;
        std::vector<KeySym> symbols;
    };

    std::vector<KeySym> symbolsOf(KeyCode code) const {
        int perCode = 0;
        KeySym* const symbols = XGetKeyboardMapping(display, code, 1, &perCode);
        std::vector<KeySym> copy(symbols, symbols + perCode);
        XFree(symbols);
        return copy;
    }

    void setSymbols(KeyCode code, std::vector<KeySym> symbols) {
        XChangeKeyboardMapping(display, code, static_cast<int>(symbols.size()), symbols.data(), 1);
    }

    Display* display;
    int minCode = 0;
    int maxCode = 0;
    std::vector<KeyCode> held;
    std::vector<Saved> remapped;
};

const KeySet Asked{Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Left, Key::Down, Key::Right};

// The real devices, counting the keys put to SFML one by one: each is a round trip to the server.
class CountingDevices : public DeviceInput {
public:
    bool isKeyPressed(Key key) const override {
        askedOneByOne.insert(key);
        return DeviceInput::isKeyPressed(key);
    }

    mutable KeySet askedOneByOne;
};

// The files, sockets included, this process holds open now.
long openDescriptors() {
    return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

// Xvfb, like every X server built from X.Org's code, cannot drop XKB (its -extension refuses to);
// Xlib leaves XKB unused on a connection opened while XKB_DISABLE is set (libX11's
// XkbUseExtension), and such a connection hears of a new mapping by the core notice alone, as on a
// server without XKB.
class WithoutXkb {
public:
    explicit WithoutXkb(bool disable) : disabled(disable) {
        if (disabled) {
            setenv("XKB_DISABLE", "1", 1);
        }
    }
    ~WithoutXkb() {
        if (disabled) {
            unsetenv("XKB_DISABLE");
        }
    }
    WithoutXkb(const WithoutXkb&) = delete;
    WithoutXkb& operator=(const WithoutXkb&) = delete;

private:
    bool disabled;
};
} // namespace

TEST(KeymapReader, SeesTheKeysHeldOnTheServerAsSfmlDoes) {
    ServerKeyboard keyboard;
    ASSERT_TRUE(keyboard.canFakeKeys()) << "needs an X server with XTest";
    const CountingDevices devices;
    EXPECT_TRUE(devices.pressedKeys(Asked).empty());
    EXPECT_TRUE(devices.askedOneByOne.empty()) << "the reader's keys were asked of SFML";

    keyboard.press(keyboard.codeOf(XK_w));
    keyboard.press(keyboard.codeOf(XK_Left));
    // Keys the reader does not know are asked of SFML: Escape, SFML's first key past the digits,
    // and Space.
    keyboard.press(keyboard.codeOf(XK_space));
    keyboard.press(keyboard.codeOf(XK_Escape));
    KeySet asked = Asked;
    asked.insert(Key::Space);
    asked.insert(Key::Escape);
    asked.insert(Key::LShift);
    const KeySet pressed = devices.pressedKeys(asked);
    EXPECT_EQ(pressed, (KeySet{Key::W, Key::Left, Key::Space, Key::Escape}));
    EXPECT_EQ(devices.askedOneByOne, (KeySet{Key::Space, Key::Escape, Key::LShift}));
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (asked.contains(key)) {
            EXPECT_EQ(pressed.contains(key), sf::Keyboard::isKeyPressed(key)) << k;
        }
    }

    keyboard.release(keyboard.codeOf(XK_w));
    EXPECT_EQ(devices.pressedKeys(Asked), KeySet{Key::Left});
}

// The reader on its own, with no SFML behind it: the first and the last letter and digit are read
// as the keys they are.
TEST(KeymapReader, ReadsTheLettersAndDigitsToTheEndsOfTheirRanges) {
    ServerKeyboard keyboard;
    ASSERT_TRUE(keyboard.canFakeKeys()) << "needs an X server with XTest";
    struct Case {
        Key key;
        KeySym keysym;
    };
    const Case cases[] = {{Key::A, XK_a}, {Key::Z, XK_z}, {Key::Num0, XK_0}, {Key::Num9, XK_9}};
    KeySet asked;
    for (const Case& c : cases) {
        asked.insert(c.key);
    }
    KeymapReader reader;
    for (const Case& c : cases) {
        EXPECT_TRUE(KeymapReader::knows(c.key)) << "key " << c.key;
        const KeyCode code = keyboard.codeOf(c.keysym);
        keyboard.press(code);
        KeySet pressed;
        ASSERT_TRUE(reader.read(asked, pressed)) << "key " << c.key;
        EXPECT_EQ(pressed, KeySet{c.key}) << "key " << c.key;
        keyboard.release(code);
    }
}

// The reader reads on a connection of its own, which its first reading opens and which goes with
// it: the game's devices made anew, as each test makes them, leave no connection behind.
TEST(KeymapReader, ReadsOnAConnectionOfItsOwnThatGoesWithIt) {
    ServerKeyboard keyboard;
    ASSERT_TRUE(keyboard.canFakeKeys()) << "needs an X server with XTest";
    const long before = openDescriptors();
    {
        const DeviceInput devices;
        EXPECT_TRUE(devices.pressedKeys(Asked).empty());
        EXPECT_EQ(openDescriptors(), before + 1);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// The parameter: whether Xlib uses XKB; without it the reader hears of the new mapping as it does
// on a server without XKB.
class KeymapReaderMapping : public testing::TestWithParam<bool> {};

TEST_P(KeymapReaderMapping, FollowsANewKeyboardMapping) {
    const WithoutXkb withoutXkb(GetParam());
    ServerKeyboard keyboard;
    ASSERT_TRUE(keyboard.canFakeKeys()) << "needs an X server with XTest";
    const DeviceInput devices;
    const KeyCode oldW = keyboard.codeOf(XK_w);
    keyboard.press(oldW);
    ASSERT_EQ(devices.pressedKeys(Asked), KeySet{Key::W});
    keyboard.release(oldW);

    // W moves to another key: holding that one is W now, and the old one is nothing.
    const KeyCode newW = keyboard.moveToSpareKey(XK_w);
    ASSERT_NE(newW, 0) << "no key without symbols to move W to";
    keyboard.press(newW);
    EXPECT_EQ(devices.pressedKeys(Asked), KeySet{Key::W});
    keyboard.release(newW);
    keyboard.press(oldW);
    EXPECT_TRUE(devices.pressedKeys(Asked).empty());
}

INSTANTIATE_TEST_SUITE_P(KeymapReader, KeymapReaderMapping, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithoutXkb" : "WithXkb";
                         });

#endif
