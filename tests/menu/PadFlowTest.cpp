#include "app/Game.hpp"
#include "menu/MenuState.hpp"
#include "menu/MenuTestSupport.hpp"
#include "play/GameState.hpp"
#include "resources/FontCache.hpp"
#include "support/FakeInput.hpp"
#include "support/KnownPads.hpp"
#include "support/ManualTime.hpp"
#include "support/SfmlPadLayout.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace menutest;

namespace {
using J = sf::Joystick;
constexpr float Step = 1.f / 60.f;

// The whole program played with one common pad of this platform, faked as SFML reports it,
// through the window's events and the polled sticks.
struct PadFlowTest : public ::testing::TestWithParam<knownpads::Pad> {
    // Declared ahead of the game, so the fake clock and input are constructed before it and
    // destroyed after it.
    ManualTime time;
    FakeInput input;
    std::unique_ptr<Game> game;
    // Borrowed from the game's states, not owned; neither may be used once TearDown resets the
    // game.
    MenuState* menu = nullptr;
    GameState* play = nullptr;
    const knownpads::Pad& pad = GetParam();

    void SetUp() override {
        resetRegistries();
        input.setPad(pad.info);
        input.connect();
        // Axes run from -100 to 100 and these triggers rest at -100; a reading of 0 would mean
        // half pulled.
        for (const J::Axis trigger : pad.triggers) {
            input.setAxis(trigger, -100.f);
        }
        game = std::make_unique<Game>();
        menu = dynamic_cast<MenuState*>(game->states.get("menu"));
        play = dynamic_cast<GameState*>(game->states.get("game"));
        // dynamic_cast gives null for a state of another type; a fatal failure in SetUp keeps the
        // test body from using it.
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(play, nullptr);
        game->beginRun();
        // Half a step owed from here on, so that each step() below runs exactly one.
        time.advance(Step / 2.f);
        game->frame();
    }
    void TearDown() override {
        game->endRun();
        game.reset();
        clearFonts();
        resetRegistries();
    }

    void button(unsigned number) { game->translateEvent(buttonEvent(number)); }
    // One way of the d-pad pushed, or let go, as SFML reports it.
    void dpad(const knownpads::DpadWay& way, bool pushed = true) {
        if (way.button >= 0) {
            sf::Event event = buttonEvent(static_cast<unsigned>(way.button));
            if (!pushed) {
                event.type = sf::Event::JoystickButtonReleased;
            }
            game->translateEvent(event);
        } else {
            move(way.axis, pushed ? way.position : 0.f);
        }
    }
    // A push let go again.
    void tap(const knownpads::DpadWay& way) {
        dpad(way);
        dpad(way, false);
    }
    void move(J::Axis axis, float position) {
        input.setAxis(axis, position);
        game->translateEvent(axisEvent(axis, position));
    }
    void step() {
        time.advance(Step);
        game->frame();
    }
    bool playing() const { return game->states.current == play; }
    bool paused() const {
        return game->states.current == menu && menu->currentPage == "pause_menu";
    }
};

// gtest allows only letters, digits and underscores in these names, so "Pad 2 (USB)" becomes
// "Pad2USB". Names that differ only in punctuation would collide.
std::string padName(const testing::TestParamInfo<knownpads::Pad>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) {
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        }
    }
    return name;
}
} // namespace

TEST_P(PadFlowTest, TheMenusPauseAndRestartAnswerThePadsOwnButtons) {
    button(pad.south);
    ASSERT_FALSE(menu->introActive);
    // The left stick walks the main page's focus down and back up.
    move(pad.leftY, 100.f);
    EXPECT_EQ(focusedName(*menu), "mm_button_options");
    move(pad.leftY, 0.f);
    move(pad.leftY, -100.f);
    EXPECT_EQ(focusedName(*menu), "mm_button_play");
    move(pad.leftY, 0.f);
    button(pad.south);
    ASSERT_TRUE(playing());

    // No other button pauses or restarts: R2 on a PlayStation pad is button 7 on Linux.
    for (unsigned other = 0; other < pad.info.buttonCount; ++other) {
        if (other != pad.south && other != pad.start) {
            button(other);
            EXPECT_TRUE(playing()) << "button " << other;
        }
    }
    button(pad.start);
    ASSERT_TRUE(paused());
    button(pad.start);
    EXPECT_TRUE(playing());
    EXPECT_FALSE(play->pauseLatch);
    // A second round shows that resuming leaves nothing behind that blocks the next pause.
    button(pad.start);
    EXPECT_TRUE(paused());
    button(pad.start);
    ASSERT_TRUE(playing());

    play->player.health = 0.f;
    // Zero health turns into game over during a step, so one must run before the restart button is
    // pressed.
    step();
    ASSERT_TRUE(play->gameOver);
    button(pad.south);
    EXPECT_FALSE(play->gameOver);
    EXPECT_EQ(play->player.health, 200.f);
    EXPECT_TRUE(playing());
}

TEST_P(PadFlowTest, TheSticksMoveAndAimAndTheTriggersNeverAim) {
    // The first press ends the intro, the second activates the focused play button.
    button(pad.south);
    button(pad.south);
    ASSERT_TRUE(playing());

    struct Push {
        float x;
        float y;
        float heading;
    };
    // Headings are degrees clockwise from straight up, with y growing downward: (70, -70) is up
    // and right, 45; (-70, 70) is down and left, 225.
    const Push pushes[] = {
        {0.f, -100.f, 0.f}, {0.f, 100.f, 180.f}, {70.f, -70.f, 45.f}, {-70.f, 70.f, 225.f}};
    for (const Push& push : pushes) {
        // No event is sent here, so the aim has to come from the polled axes.
        input.setAxis(pad.rightX, push.x);
        input.setAxis(pad.rightY, push.y);
        step();
        EXPECT_TRUE(play->player.firing) << "pushed to " << push.x << ", " << push.y;
        EXPECT_NEAR(play->player.aimAngle, push.heading, 0.01f)
            << "pushed to " << push.x << ", " << push.y;
    }
    input.setAxis(pad.rightX, 0.f);
    input.setAxis(pad.rightY, 0.f);
    for (const float trigger : {-100.f, 100.f}) {
        for (const J::Axis axis : pad.triggers) {
            input.setAxis(axis, trigger);
        }
        step();
        EXPECT_FALSE(play->player.firing) << "triggers at " << trigger;
    }
    for (const J::Axis axis : pad.triggers) {
        input.setAxis(axis, -100.f);
    }

    input.setAxis(pad.leftX, 100.f);
    input.setAxis(pad.leftY, -100.f);
    step();
    EXPECT_GT(play->player.velocity.x, 0.f);
    EXPECT_LT(play->player.velocity.y, 0.f);

    // Pulled out mid-push, the pad leaves the ship to come to rest.
    input.connect(false);
    for (int i = 0; i < 120; ++i) {
        step();
    }
    const sf::Vector2f resting = play->player.position;
    step();
    // Exact equality on purpose: two seconds of steps must end in a full stop, not a slow drift.
    EXPECT_EQ(play->player.position, resting);
}

TEST_P(PadFlowTest, TheDpadWalksTheMenuOncePerPushAndNeverTheShip) {
    const knownpads::Dpad& ways = pad.dpad;
    button(pad.south);
    ASSERT_FALSE(menu->introActive);
    // One push moves the focus once; held, over frames and with its reading again, it does not
    // repeat.
    dpad(ways.down);
    EXPECT_EQ(focusedName(*menu), "mm_button_options");
    for (int frame = 0; frame < 30; ++frame) {
        step();
    }
    dpad(ways.down);
    EXPECT_EQ(focusedName(*menu), "mm_button_options");
    dpad(ways.down, false);
    tap(ways.down);
    EXPECT_EQ(focusedName(*menu), "mm_button_quit");
    tap(ways.up);
    EXPECT_EQ(focusedName(*menu), "mm_button_options");

    // Left and right step the volume, once per push.
    button(pad.south);
    ASSERT_EQ(focusedName(*menu), "om_volume");
    const std::string volume = shownString("om_volume");
    dpad(ways.right);
    const std::string louder = shownString("om_volume");
    EXPECT_NE(louder, volume);
    dpad(ways.right);
    EXPECT_EQ(shownString("om_volume"), louder);
    dpad(ways.right, false);
    tap(ways.left);
    EXPECT_EQ(shownString("om_volume"), volume);

    // Back on the main page, its focus on Play again, and into play.
    button(pad.start);
    ASSERT_EQ(focusedName(*menu), "mm_button_play");
    button(pad.south);
    ASSERT_TRUE(playing());
    const sf::Vector2f start = play->player.position;
    for (const knownpads::DpadWay& way : {ways.up, ways.down, ways.left, ways.right}) {
        dpad(way);
        for (int frame = 0; frame < 10; ++frame) {
            step();
        }
        EXPECT_EQ(play->player.velocity, sf::Vector2f()) << "pushed on " << way.axis;
        EXPECT_EQ(play->player.position, start) << "pushed on " << way.axis;
        EXPECT_FALSE(play->player.firing) << "pushed on " << way.axis;
        dpad(way, false);
    }
    EXPECT_TRUE(playing());
}

namespace {
// A pad the table does not know, as SFML reports an Xbox-style pad on this platform: it plays
// with SFML's numbers, and its hat walks the menu as a known pad's does.
knownpads::Pad unknownPad() {
    return {"Unknown pad",
            ThisPlatform,
            PadInfo{},
            0,
            7,
            J::X,
            J::Y,
            sfmlpad::RightStickX,
            sfmlpad::RightStickY,
            {std::begin(sfmlpad::Triggers), std::end(sfmlpad::Triggers)},
            knownpads::hat(ThisPlatform)};
}
} // namespace

INSTANTIATE_TEST_SUITE_P(CommonPads, PadFlowTest, testing::ValuesIn(knownpads::ofThisPlatform()),
                         padName);
INSTANTIATE_TEST_SUITE_P(UnknownPad, PadFlowTest, testing::Values(unknownPad()), padName);
