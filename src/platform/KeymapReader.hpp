#pragma once

#include "platform/KeySet.hpp"

#include <array>
#include <memory>

// Xlib's display connection, declared rather than included so Xlib's macros stay out of the
// files that include this one.
struct _XDisplay;

// The whole keyboard's state in one request to the X server, on a connection of its own that
// the first reading opens. The key codes of the keys it knows are looked up once per keyboard
// mapping: the server tells every connection when the mapping changes. Without X (Windows) it
// reads nothing and the caller asks key by key.
class KeymapReader {
public:
    KeymapReader();
    ~KeymapReader();
    KeymapReader(const KeymapReader&) = delete;
    KeymapReader& operator=(const KeymapReader&) = delete;

    // The letters, the digits and the arrow keys.
    static bool knows(sf::Keyboard::Key key);
    // Sets `pressed` to the keys of `asked` that it knows and that are held now. False, with
    // nothing read, when no display can be opened.
    bool read(const KeySet& asked, KeySet& pressed);

private:
    struct DisplayCloser {
        void operator()(_XDisplay* display) const;
    };

    void watchMapping();
    void catchMappingChanges();
    void lookUpCodes();

    std::unique_ptr<_XDisplay, DisplayCloser> display;
    bool triedToOpen = false;
    bool codesStale = true;
    // No event type is negative.
    static constexpr int NoXkbEvents = -1;
    // The type of the XKB extension's events on this connection.
    int xkbEventBase = NoXkbEvents;
    // Each known key's code on the current mapping; 0 where the keyboard has no such key.
    std::array<unsigned char, sf::Keyboard::KeyCount> codes{};
};
