#include "platform/KeymapReader.hpp"

// Windows has no keyboard state to fetch in one request: the reader reads nothing, and
// DeviceInput asks SFML key by key, as for any key a reader does not know.
struct KeymapReader::State {};

KeymapReader::KeymapReader() = default;
KeymapReader::~KeymapReader() = default;

bool KeymapReader::knows(sf::Keyboard::Key) {
    return false;
}

bool KeymapReader::read(const KeySet&, KeySet&) {
    return false;
}
