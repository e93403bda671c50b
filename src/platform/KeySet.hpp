#pragma once

#include <SFML/Window/Keyboard.hpp>

#include <bitset>
#include <initializer_list>

// A set of keyboard keys held in one small value: the keys a reader asks about, or those it
// found held. Keys outside SFML's range (sf::Keyboard::Unknown) are never in it.
class KeySet {
public:
    KeySet() = default;
    KeySet(std::initializer_list<sf::Keyboard::Key> keys);

    void insert(sf::Keyboard::Key key);
    bool contains(sf::Keyboard::Key key) const;
    bool empty() const;
    bool operator==(const KeySet& other) const;
    bool operator!=(const KeySet& other) const;

private:
    static bool inRange(sf::Keyboard::Key key);

    std::bitset<sf::Keyboard::KeyCount> bits;
};
