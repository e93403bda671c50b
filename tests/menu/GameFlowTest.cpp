#include "app/FPSTracker.hpp"
#include "app/Game.hpp"
#include "menu/MenuState.hpp"
#include "menu/MenuTestSupport.hpp"
#include "play/GameState.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/FontCache.hpp"
#include "resources/TextRegistry.hpp"
#include "support/FakeInput.hpp"
#include "support/ManualTime.hpp"

#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace menutest;

namespace {
// The whole program, driven through window events as the event queue would deliver them.
struct GameFlowTest : public ::testing::Test {
    ManualTime time;
    FakeInput input;
    std::unique_ptr<Game> game;
    MenuState* menu = nullptr;
    GameState* play = nullptr;

    void SetUp() override {
        resetRegistries();
        game = std::make_unique<Game>();
        menu = dynamic_cast<MenuState*>(game->states.get("menu"));
        play = dynamic_cast<GameState*>(game->states.get("game"));
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(play, nullptr);
        game->beginRun();
    }
    void TearDown() override {
        game->endRun();
        game.reset();
        clearFonts();
        resetRegistries();
    }

    void key(sf::Keyboard::Key code) { game->translateEvent(keyEvent(code)); }
    void button(unsigned number) { game->translateEvent(buttonEvent(number)); }
    void runFor(float seconds) {
        time.advance(seconds);
        game->frame();
    }
    bool playing() const { return game->states.current == play; }
    bool paused() const {
        return game->states.current == menu && menu->currentPage == "pause_menu";
    }
    void startPlay() {
        key(sf::Keyboard::Escape);
        key(sf::Keyboard::Return);
        ASSERT_TRUE(playing());
    }
};

TEST_F(GameFlowTest, TheProgramOpensOnTheIntroAndThenTheMainPage) {
    EXPECT_EQ(game->states.current, menu);
    EXPECT_TRUE(menu->active);
    EXPECT_FALSE(play->active);
    EXPECT_TRUE(menu->introActive);
    // 300 steps of intro; the 301st ends it.
    runFor(300.5f / 60.f);
    EXPECT_TRUE(menu->introActive);
    runFor(1.f / 60.f);
    EXPECT_FALSE(menu->introActive);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_TRUE(game->window.isOpen());
}

TEST_F(GameFlowTest, EscapeDuringTheIntroSkipsItWithoutQuitting) {
    key(sf::Keyboard::Escape);
    EXPECT_FALSE(menu->introActive);
    EXPECT_TRUE(game->window.isOpen());
    EXPECT_EQ(game->states.current, menu);
}

TEST_F(GameFlowTest, PlayStartsAGameAndTheMenuStandsDown) {
    startPlay();
    EXPECT_TRUE(play->active);
    EXPECT_FALSE(menu->active);
    EXPECT_EQ(play->player.position, sf::Vector2f(640.f, 480.f));
    runFor(0.5f);
    EXPECT_TRUE(playing());
}

TEST_F(GameFlowTest, EscapePausesAndResumesWithoutTheKeyLeaking) {
    startPlay();
    for (int round = 0; round < 2; ++round) {
        key(sf::Keyboard::Escape);
        ASSERT_TRUE(paused()) << "round " << round;
        EXPECT_TRUE(menu->active);
        EXPECT_TRUE(play->active) << "the play screen stays active behind the menu";
        EXPECT_EQ(focusedName(*menu), "pm_button_resume");
        // Had the play screen seen this Escape, it would have paused again at once.
        key(sf::Keyboard::Escape);
        EXPECT_TRUE(playing()) << "round " << round;
        EXPECT_FALSE(menu->active);
    }
    EXPECT_FALSE(play->pauseLatch);
}

TEST_F(GameFlowTest, ButtonSevenPausesAndResumesWithThePlayScreensLatch) {
    startPlay();
    button(7);
    ASSERT_TRUE(paused());
    EXPECT_TRUE(play->pauseLatch);
    // The resuming press goes on to the play screen, which only clears its latch.
    button(7);
    EXPECT_TRUE(playing());
    EXPECT_FALSE(play->pauseLatch);
    button(7);
    EXPECT_TRUE(paused());

    // Resume from the page itself, then pause by Escape: the latch is still set from the
    // pause, so the next button 7 only clears it and the one after pauses.
    key(sf::Keyboard::Return);
    EXPECT_TRUE(playing());
    EXPECT_TRUE(play->pauseLatch);
    button(7);
    EXPECT_TRUE(playing());
    button(7);
    EXPECT_TRUE(paused());

    // Paused by Escape with the latch clear, button 7 resumes and the same press pauses again.
    button(7);
    ASSERT_TRUE(playing());
    key(sf::Keyboard::Escape);
    ASSERT_TRUE(paused());
    EXPECT_FALSE(play->pauseLatch);
    button(7);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(play->pauseLatch);
    button(7);
    EXPECT_TRUE(playing());
}

TEST_F(GameFlowTest, QuitOnThePausePageGoesBackToTheMainPage) {
    startPlay();
    key(sf::Keyboard::Escape);
    key(sf::Keyboard::Up);
    EXPECT_EQ(focusedName(*menu), "pm_button_quit");
    key(sf::Keyboard::Space);
    EXPECT_EQ(game->states.current, menu);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(focusedName(*menu), "mm_button_play");
    EXPECT_TRUE(game->window.isOpen());
    // Play from here starts afresh.
    play->player.position = sf::Vector2f(100.f, 100.f);
    key(sf::Keyboard::Return);
    EXPECT_TRUE(playing());
    EXPECT_EQ(play->player.position, sf::Vector2f(640.f, 480.f));
}

TEST_F(GameFlowTest, QuitOnTheMainPageClosesTheWindowAndEndsTheRun) {
    key(sf::Keyboard::Escape);
    key(sf::Keyboard::Up);
    key(sf::Keyboard::Return);
    // Still open, the run below would never end.
    ASSERT_FALSE(game->window.isOpen());
    game->run();
    EXPECT_EQ(textCount(), 0u) << "the run ends at once and empties the registries";
}

TEST_F(GameFlowTest, TheFullscreenOptionRecreatesTheWindow) {
    key(sf::Keyboard::Escape);
    key(sf::Keyboard::Down);
    key(sf::Keyboard::Return);
    ASSERT_EQ(menu->currentPage, "options_menu");
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    for (const bool fullscreen : {true, false}) {
        key(sf::Keyboard::Down);
        key(sf::Keyboard::Down);
        key(sf::Keyboard::Right);
        key(sf::Keyboard::Down);
        ASSERT_EQ(focusedName(*menu), "om_apply");
        key(sf::Keyboard::Return);
        EXPECT_EQ(menu->fullscreen, fullscreen);
        EXPECT_TRUE(game->window.isOpen());
        const sf::Vector2u expected =
            fullscreen ? sf::Vector2u(desktop.width, desktop.height) : sf::Vector2u(1280, 720);
        EXPECT_EQ(game->window.getSize(), expected);
        // Back on the main page; return to the options for the next round.
        key(sf::Keyboard::Down);
        key(sf::Keyboard::Return);
    }
    runFor(0.1f);
    EXPECT_EQ(game->states.current, menu);
}

TEST_F(GameFlowTest, TheWindowsFocusEventsDecideWhetherTheShipHearsTheKeyboard) {
    startPlay();
    // Steps of the play screen alone: a frame would also take the real window's own focus
    // events, which the X server sends whenever it likes.
    const auto playSteps = [this] {
        for (int step = 0; step < 30; ++step) {
            play->update();
        }
    };
    const sf::Vector2f start = play->player.position;
    input.press(sf::Keyboard::D);
    sf::Event focus;
    focus.type = sf::Event::LostFocus;
    game->translateEvent(focus);
    playSteps();
    EXPECT_EQ(play->player.position, start);
    EXPECT_TRUE(playing()) << "losing the focus does not pause the game";

    focus.type = sf::Event::GainedFocus;
    game->translateEvent(focus);
    playSteps();
    EXPECT_GT(play->player.position.x, start.x);
}
// A font is checked only for the characters the game's texts in it draw: every text the program
// registers, the overlay's included, and every value an option of the menu can show, draws no
// other character than those of its font's list.
TEST_F(GameFlowTest, EveryTextDrawsOnlyTheCharactersItsFontIsCheckedFor) {
    const FPSTracker overlay;
    auto expectChecked = [](const std::string& shown, const std::string& fontPath,
                            const std::string& what) {
        const std::string checked = charactersDrawnWith(fontPath);
        for (const char character : shown) {
            EXPECT_TRUE(character == ' ' || checked.find(character) != std::string::npos)
                << what << " draws '" << character << "' in " << fontPath
                << ", which its font is not checked for";
        }
    };
    const sf::Font* mono = &getFont(asset::FontMono);
    std::size_t inMono = 0;
    for (const std::string& name : textNames()) {
        const sf::Text& text = getText(name);
        const bool isMono = text.getFont() == mono;
        inMono += isMono;
        expectChecked(text.getString().toAnsiString(), isMono ? asset::FontMono : asset::FontMain,
                      "the text " + name);
    }
    EXPECT_EQ(inMono, 1u) << "the overlay's number alone is drawn in the overlay's font";
    for (const auto& page : menu->pages) {
        for (const GuiElement& element : page.second.elements) {
            for (const std::string& value : element.values) {
                expectChecked(element.caption + ": " + value, asset::FontMain,
                              "the option " + element.caption);
            }
        }
    }
    // The overlay's number at any rate.
    expectChecked(std::to_string(1234567890), asset::FontMono, "the overlay");
}

} // namespace
