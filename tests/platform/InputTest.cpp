#include "platform/Input.hpp"

#include "support/FakeInput.hpp"
#include "support/KnownPads.hpp"
#include "support/SfmlPadLayout.hpp"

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

// The test's pad in every one of SFML's slots, and past them.
class EverySlotInput : public FakeInput {
public:
    bool isJoystickConnected(unsigned) const override { return FakeInput::isJoystickConnected(0); }
    float getAxisPosition(unsigned, sf::Joystick::Axis axis) const override {
        return FakeInput::getAxisPosition(0, axis);
    }
    PadInfo padInfo(unsigned) const override { return FakeInput::padInfo(0); }
};

constexpr float OnZ = 70.f;
constexpr float OnU = 30.f;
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

// The right stick read where this platform's SFML puts it (support/SfmlPadLayout.hpp), with the
// triggers resting as they do there.
TEST(Input, ReadsTheRightStickWhereThisPlatformsSfmlPutsIt) {
    struct Push {
        float u;
        float v;
    };
    // Straight up and down are the pushes a wrong vertical misses; at rest it must read nothing.
    const Push pushes[] = {{0.f, 0.f}, {0.f, -100.f}, {0.f, 100.f}, {-60.f, 35.f}, {80.f, 0.f}};
    FakeInput input;
    input.connect();
    for (const sf::Joystick::Axis trigger : sfmlpad::Triggers) {
        input.setAxis(trigger, sfmlpad::TriggerAtRest);
    }
    for (const Push& push : pushes) {
        input.setAxis(sfmlpad::RightStickX, push.u);
        input.setAxis(sfmlpad::RightStickY, push.v);
        const sf::Vector2f stick = Input::rightStick(0);
        EXPECT_EQ(stick.x, push.u) << "pushed to " << push.u << ", " << push.v;
        EXPECT_EQ(stick.y, push.v) << "pushed to " << push.u << ", " << push.v;
    }
}

// A new source's pads are looked up anew in every slot, the last one included: a slot does not
// keep the layout of the pad the old source had there.
TEST(Input, ANewSourceLooksUpThePadOfEverySlotAnew) {
    for (const unsigned slot : {0u, unsigned{sf::Joystick::Count} - 1}) {
        {
            EverySlotInput before;
            before.setPad(knownpads::rightStickOnZ());
            before.setAxis(sf::Joystick::Z, OnZ);
            ASSERT_EQ(Input::rightStick(slot).x, OnZ) << "slot " << slot;
        }
        // A pad the table does not know: SFML's own numbers.
        EverySlotInput after;
        after.setAxis(sf::Joystick::Z, OnZ);
        after.setAxis(sf::Joystick::U, OnU);
        EXPECT_EQ(Input::rightStick(slot).x, OnU) << "slot " << slot;
    }
}

// A pad number past SFML's last is in none of the slots: it reads as its source answers, with no
// layout, and forgetting it or finding it gone touches no slot's memory.
TEST(Input, APadNumberPastSfmlsLastIsInNoSlot) {
    const unsigned past = unsigned{sf::Joystick::Count};
    EverySlotInput input;
    input.setPad(knownpads::rightStickOnZ());
    input.setAxis(sf::Joystick::Z, OnZ);
    input.setAxis(sf::Joystick::U, OnU);
    EXPECT_EQ(Input::rightStick(past).x, OnU);
    Input::forgetPad(past);
    EXPECT_FALSE(Input::isJoystickConnected(past));
    EXPECT_EQ(Input::rightStick(0).x, OnZ);
}
