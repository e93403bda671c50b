/*
 * Pins down how a message gets its id and how it carries its parameters. Names go through hashId,
 * whose result is the message's id and also decides which slot a parameter lands in. Each test on
 * messages builds its own Message, fills it with setParam and reads it back with getParam, which
 * gives a pointer: null for a name that was not set.
 */
#include "messaging/Message.hpp"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {
struct HashCase {
    std::string text;
    std::uint32_t expected;
};

class HashIdValues : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashIdValues, MatchesWorkedValue) {
    EXPECT_EQ(hashId(GetParam().text.c_str()), GetParam().expected);
}

// The results follow from starting at 69 and, for each character, multiplying by 101 and adding
// its code: "a" gives 69 * 101 + 97 = 7066, and "mx" gives (69 * 101 + 109) * 101 + 120 = 714998.
// Empty text leaves the 69.
INSTANTIATE_TEST_SUITE_P(WorkedValues, HashIdValues,
                         ::testing::Values(HashCase{"", 69u}, HashCase{"a", 7066u},
                                           HashCase{"mx", 714998u},
                                           HashCase{"id_event", 1737939443u},
                                           HashCase{"event_key_pressed", 586110460u},
                                           // A byte above 0x7F counts as a negative number.
                                           HashCase{"\xE9", 6946u}));

TEST(HashId, IsUsableAtCompileTime) {
    static_assert(hashId("a") == 7066u, "hashId must be constexpr");
    SUCCEED();
}

TEST(Message, IdIsTheHashOfItsName) {
    EXPECT_EQ(Message("").id, 69u);
    EXPECT_EQ(Message("event_key_pressed").id, 586110460u);
}

TEST(Message, MissingParameterReadsAsNull) {
    Message message("anything");
    EXPECT_EQ(message.getParam<int>("type"), nullptr);
    EXPECT_FALSE(message.hasParam("type"));
}

TEST(Message, ReturnsTheSendersBytesForEveryKind) {
    Message message("create bullet");
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = sf::Keyboard::F12;
    message.setParam("value", true);
    message.setParam("type", -7);
    message.setParam("angle", 12.5f);
    message.setParam("pos", sf::Vector2f(640.f, 480.f));
    message.setParam("id_event", event);

    EXPECT_TRUE(*message.getParam<bool>("value"));
    EXPECT_EQ(*message.getParam<int>("type"), -7);
    EXPECT_FLOAT_EQ(*message.getParam<float>("angle"), 12.5f);
    EXPECT_EQ(*message.getParam<sf::Vector2f>("pos"), sf::Vector2f(640.f, 480.f));
    // Checked before it is read: going through a null pointer would end the whole test program,
    // not just this test.
    const sf::Event* stored = message.getParam<sf::Event>("id_event");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, sf::Event::KeyPressed);
    EXPECT_EQ(stored->key.code, sf::Keyboard::F12);
}

TEST(Message, SettingAgainReplacesEvenWithAnotherKind) {
    Message message("m");
    message.setParam("value", 1);
    message.setParam("value", 2);
    EXPECT_EQ(message.paramCount(), 1u);
    EXPECT_EQ(*message.getParam<int>("value"), 2);

    // A slot is not tied to the kind it first held: the int gives way to a bool, then to a float,
    // and the count stays 1.
    message.setParam("value", true);
    message.setParam("value", 3.25f);
    EXPECT_EQ(message.paramCount(), 1u);
    EXPECT_FLOAT_EQ(*message.getParam<float>("value"), 3.25f);
}

TEST(Message, NamesWithTheSameHashShareOneSlot) {
    // 101 * 'a' + 'z' == 101 * 'b' + 0x15, so the two names hash alike.
    const std::string first = "az";
    const std::string second = "b\x15";
    ASSERT_EQ(hashId(first.c_str()), hashId(second.c_str()));
    Message message("m");
    message.setParam(first, 1);
    message.setParam(second, 2);
    EXPECT_EQ(message.paramCount(), 1u);
    EXPECT_EQ(*message.getParam<int>(first), 2);
}
} // namespace
