#pragma once

#include "platform/KeySet.hpp"

#include <memory>

// The whole keyboard's state in one reading. On X11 that is one request to the X server, on a
// connection of its own that the first reading opens, with the key codes of the keys it knows
// looked up again only when the keyboard's mapping changes (KeymapReaderX11.cpp). On Windows it
// reads nothing and the caller asks SFML key by key (KeymapReaderWindows.cpp). The build
// compiles one of the two.
class KeymapReader {
public:
    KeymapReader();
    ~KeymapReader();
    KeymapReader(const KeymapReader&) = delete;
    KeymapReader& operator=(const KeymapReader&) = delete;

    // Whether a reading covers `key`: on X11 the letters, the digits and the arrow keys.
    static bool knows(sf::Keyboard::Key key);
    // Sets `pressed` to the keys of `asked` that it knows and that are held now. False, with
    // nothing read, when the keyboard cannot be reached (no display can be opened).
    bool read(const KeySet& asked, KeySet& pressed);

private:
    // What one platform's reading keeps from one reading to the next.
    struct State;
    std::unique_ptr<State> state;
};
