/*
 * Keeps one bit per SFML key code, and checks the range before a key becomes a bit index.
 */
#include "platform/KeySet.hpp"

#include <cstddef>

KeySet::KeySet(std::initializer_list<sf::Keyboard::Key> keys) {
    for (const sf::Keyboard::Key key : keys) {
        insert(key);
    }
}

void KeySet::insert(sf::Keyboard::Key key) {
    // A key out of range is dropped silently; bitset::set would throw std::out_of_range for it.
    if (inRange(key)) {
        bits.set(static_cast<std::size_t>(key));
    }
}

bool KeySet::contains(sf::Keyboard::Key key) const {
    return inRange(key) && bits.test(static_cast<std::size_t>(key));
}

bool KeySet::empty() const {
    return bits.none();
}

bool KeySet::operator==(const KeySet& other) const {
    return bits == other.bits;
}

bool KeySet::operator!=(const KeySet& other) const {
    return !(*this == other);
}

bool KeySet::inRange(sf::Keyboard::Key key) {
    // Unknown is -1 and fails the first test; KeyCount is one past the last key.
    return key >= 0 && key < sf::Keyboard::KeyCount;
}
