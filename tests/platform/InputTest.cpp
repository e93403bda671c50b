#include "platform/Input.hpp"

#include "support/FakeInput.hpp"

#include <gtest/gtest.h>

namespace {
using Key = sf::Keyboard::Key;

// Counts every question the seam puts to it.
class CountingInput : public FakeInput {
public:
    bool isKeyPressed(Key key) const override {
        ++questions;
        return FakeInput::isKeyPressed(key);
    }
    KeySet pressedKeys(const KeySet& asked) const override {
        ++questions;
        return FakeInput::pressedKeys(asked);
    }

    mutable int questions = 0;
};
} // namespace

TEST(Input, ReadsTheKeysAskedForAndNoneWithoutTheFocus) {
    CountingInput input;
    input.press(Key::W);
    input.press(Key::Up);
    input.press(Key::Space);
    const KeySet asked{Key::W, Key::A, Key::Up, Key::Down};
    EXPECT_EQ(Input::pressedKeys(asked), (KeySet{Key::W, Key::Up}));

    // Keys typed into another program are not the game's: the source is not even asked.
    Input::setFocused(false);
    input.questions = 0;
    EXPECT_TRUE(Input::pressedKeys(asked).empty());
    EXPECT_FALSE(Input::isKeyPressed(Key::W));
    EXPECT_EQ(input.questions, 0);

    Input::setFocused(true);
    EXPECT_EQ(Input::pressedKeys(asked), (KeySet{Key::W, Key::Up}));
}
