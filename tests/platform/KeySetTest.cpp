#include "platform/KeySet.hpp"

#include <gtest/gtest.h>

namespace {
using Key = sf::Keyboard::Key;
} // namespace

// Two readings are the same when they hold the same keys, whatever order they were put in; a key
// outside SFML's range (Unknown) is never held, so it makes no set differ.
TEST(KeySet, SetsAreEqualExactlyWhenTheyHoldTheSameKeys) {
    struct Case {
        KeySet a;
        KeySet b;
        bool equal;
    };
    const Case cases[] = {
        {KeySet{}, KeySet{}, true},
        {KeySet{Key::W, Key::Up}, KeySet{Key::Up, Key::W}, true},
        {KeySet{Key::W, Key::Unknown}, KeySet{Key::W}, true},
        {KeySet{Key::W}, KeySet{Key::W, Key::A}, false},
        {KeySet{Key::W}, KeySet{}, false},
    };
    for (const Case& c : cases) {
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(c.a == c.b, c.equal) << "row " << row;
        EXPECT_EQ(c.a != c.b, !c.equal) << "row " << row;
    }
    EXPECT_TRUE((KeySet{Key::Unknown, Key::KeyCount}).empty());
}
