/*
 * Drives the menu screen through the message bus and checks its intro, pages, focus, options and
 * what it sends to others. The order on the bus is what makes the checks work: the shell stands
 * before the menu and records each message, even one the menu then consumes, while the later
 * receiver stands after it and records only what the menu lets through. Comparing the two shows
 * whether an input was consumed. The menu starts in its intro, so tests about the pages end that
 * first. Shown texts, colours and sounds are read from the shared registries, which the fixture
 * clears around each test.
 */
#include "menu/MenuState.hpp"

#include "menu/MenuTestSupport.hpp"
#include "resources/AssetPaths.hpp"
#include "screens/StateManager.hpp"
#include "support/RecordingReceiver.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace menutest;

namespace {
// The bus as the program builds it: the shell first, then the menu, then whatever follows.
struct MenuStateTest : public ::testing::Test {
    // Members are destroyed in reverse order, so the state manager and the menu it owns go before
    // the receivers and the bus that the menu was given. Keep the bus declared first.
    MessageBus bus;
    RecordingReceiver shell;
    RecordingReceiver later;
    StateManager states;
    // Borrowed from the state manager, which owns the screen.
    MenuState* menu = nullptr;

    void SetUp() override {
        resetRegistries();
        ASSERT_TRUE(audioAvailable()) << "run with ALSOFT_DRIVERS=null";
        bus.addReceiver(&shell);
        // The shell makes the menu current again on a pause, as the game's own does.
        shell.onReceive = [this](Message& message) {
            if (message.id == msg::PauseGame.id) {
                states.switchTo("menu");
            }
        };
        // The constructor puts the menu on the bus, so creating it here, between the two
        // receivers, fixes its place in the order.
        states.addState("menu", std::make_unique<MenuState>(&states, &bus, 1280.f, 720.f));
        menu = static_cast<MenuState*>(states.get("menu"));
        states.switchTo("menu");
        bus.addReceiver(&later);
    }
    void TearDown() override { resetRegistries(); }

    void send(const char* name) {
        // Carries no parameters, so it suits messages such as a pause; input messages need their
        // event and go through pressKey, pressButton and moveStick.
        Message message(name);
        bus.send(message);
    }
    // Clears the flag directly: a key press would end the intro too, but it would also count among
    // the recorded messages.
    void endIntro() { menu->introActive = false; }
    // Counts at the shell, ahead of the menu, so it includes input the menu consumes as well as
    // the menu's own messages.
    std::size_t sent(std::uint32_t id) const { return shell.named(id).size(); }
    // Counts behind the menu: an input seen by the shell but missing here was consumed.
    std::size_t passedOn(std::uint32_t id) const { return later.named(id).size(); }
    std::string focusedName() { return menutest::focusedName(*menu); }
    // From the main page: Options, then down to the element at the index.
    void openOptionsAt(int index) {
        menu->focusElement("main_menu", "mm_button_options");
        pressKey(bus, sf::Keyboard::Return);
        // The options page opens with the focus on Volume at index 1, so the element at index 3
        // takes two presses of Down.
        for (int i = 1; i < index; ++i) {
            pressKey(bus, sf::Keyboard::Down);
        }
    }
    void applyFromOptions() {
        menu->focusElement("options_menu", "om_apply");
        pressKey(bus, sf::Keyboard::Return);
    }
};

TEST_F(MenuStateTest, ConstructionRegistersAndShowsTheMainPage) {
    EXPECT_EQ(bus.receiverCount(), 3u) << "shell, menu, and the receiver added after it";
    EXPECT_TRUE(menu->active);
    EXPECT_TRUE(menu->introActive);
    EXPECT_EQ(menu->introFrame, 0);
    EXPECT_EQ(menu->introLength, 300);
    EXPECT_FALSE(menu->fullscreen);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(menu->previousPage, "");
    EXPECT_EQ(menu->pages.size(), 3u);
    EXPECT_EQ(menu->view.getSize(), sf::Vector2f(1280.f, 720.f));
    EXPECT_EQ(menu->view.getCenter(), sf::Vector2f(640.f, 360.f));

    // Each page highlights its first focusable element from the start, including the two pages not
    // yet shown.
    EXPECT_EQ(shownColour("mm_button_play"), sf::Color::Red);
    EXPECT_EQ(shownColour("mm_button_options"), sf::Color::White);
    EXPECT_EQ(shownColour("mm_button_quit"), sf::Color::White);
    EXPECT_EQ(shownColour("mm_title"), sf::Color::White);
    EXPECT_EQ(shownColour("pm_button_resume"), sf::Color::Red);
    EXPECT_EQ(shownColour("om_volume"), sf::Color::Red);
    EXPECT_EQ(shownString("om_volume"), "Volume: 75");
    EXPECT_EQ(shownString("om_mute"), "Mute: Off");
    EXPECT_EQ(shownString("om_fullscreen"), "Fullscreen: Off");
    EXPECT_EQ(shownColour("om_mute"), sf::Color::White);
    EXPECT_EQ(shownColour("om_apply"), sf::Color::White);
}

TEST_F(MenuStateTest, PagesFollowTheirLayoutTables) {
    struct Row {
        const char* page;
        int index;
        const char* name;
        int kind;
        unsigned size;
        float y;
    };
    const Row rows[] = {
        {"main_menu", 0, "mm_title", GuiElementKind::Label, 72, 160.f},
        {"main_menu", 1, "mm_button_play", GuiElementKind::Button, 32, 375.f},
        {"main_menu", 2, "mm_button_options", GuiElementKind::Button, 32, 475.f},
        {"main_menu", 3, "mm_button_quit", GuiElementKind::Button, 32, 575.f},
        {"options_menu", 0, "om_title", GuiElementKind::Label, 72, 160.f},
        {"options_menu", 1, "om_volume", GuiElementKind::Selector, 28, 325.f},
        {"options_menu", 2, "om_mute", GuiElementKind::Selector, 28, 405.f},
        {"options_menu", 3, "om_fullscreen", GuiElementKind::Selector, 28, 485.f},
        {"options_menu", 4, "om_apply", GuiElementKind::Button, 22, 629.f},
        {"pause_menu", 0, "pm_title", GuiElementKind::Label, 72, 160.f},
        {"pause_menu", 1, "pm_button_resume", GuiElementKind::Button, 32, 375.f},
        {"pause_menu", 2, "pm_button_options", GuiElementKind::Button, 32, 475.f},
        {"pause_menu", 3, "pm_button_quit", GuiElementKind::Button, 32, 575.f},
    };
    // Another logical width moves every line to its new middle.
    resetRegistries();
    // The second menu gets a bus of its own, so it does not join the fixture's receivers, and no
    // state manager, as only its construction is examined.
    MessageBus otherBus;
    MenuState narrow(nullptr, &otherBus, 1000.f, 600.f);
    for (const Row& row : rows) {
        const GuiElement* element = narrow.element(row.page, row.index);
        ASSERT_NE(element, nullptr) << row.name;
        EXPECT_EQ(element->textName, row.name);
        EXPECT_EQ(element->kind, row.kind) << row.name;
        const sf::Text text = getText(row.name);
        EXPECT_EQ(text.getCharacterSize(), row.size) << row.name;
        // x is half the logical width, 1000 / 2 = 500, while y comes straight from the table:
        // om_apply stays at 629 although the height given is only 600.
        EXPECT_EQ(text.getPosition(), sf::Vector2f(500.f, row.y)) << row.name;
        EXPECT_FLOAT_EQ(text.getOrigin().x, text.getLocalBounds().width / 2.f) << row.name;
    }
    EXPECT_EQ(narrow.pages.at("main_menu").elements.size(), 4u);
    EXPECT_EQ(narrow.pages.at("options_menu").elements.size(), 5u);
    EXPECT_EQ(narrow.pages.at("pause_menu").elements.size(), 4u);
    EXPECT_EQ(shownString("mm_title"), "Kelvarin");
    EXPECT_EQ(shownString("om_apply"), "Apply and Return");
    EXPECT_EQ(shownString("pm_title"), "Paused");
    const GuiElement* volume = narrow.element("options_menu", 1);
    // 0 to 100 in fives makes 100 / 5 + 1 = 21 values, and index 15 is 15 * 5 = 75.
    ASSERT_EQ(volume->values.size(), 21u);
    EXPECT_EQ(volume->values.front(), "0");
    EXPECT_EQ(volume->values[1], "5");
    EXPECT_EQ(volume->values.back(), "100");
    EXPECT_EQ(volume->selected, 15);
}

TEST_F(MenuStateTest, IntroSlidesTheCreditsInAndEndsOnStep301) {
    EXPECT_EQ(shownString("san1"), "A game made by");
    EXPECT_EQ(shownString("san2"), "Brannock");
    EXPECT_EQ(shownString("san3"), "for Quarnet");
    EXPECT_EQ(shownColour("san2"), sf::Color(220, 20, 20));
    EXPECT_EQ(getText("san1").getCharacterSize(), 64u);
    EXPECT_EQ(getText("san2").getCharacterSize(), 72u);
    // A line waits at (-1000, -1000), outside the view, until its own part of the intro begins.
    EXPECT_EQ(getText("san3").getPosition(), sf::Vector2f(-1000.f, -1000.f));

    menu->update();
    EXPECT_TRUE(isPlaying(asset::SoundIntro1));
    EXPECT_FALSE(soundRegistered(asset::SoundIntro));
    EXPECT_NE(getText("san1").getPosition().x, 640.f) << "still sliding";
    EXPECT_EQ(getText("san1").getPosition().y, 180.f);
    EXPECT_EQ(getText("san2").getPosition(), sf::Vector2f(-1000.f, -1000.f));

    for (int step = 2; step <= 80; ++step) {
        menu->update();
    }
    EXPECT_EQ(getText("san1").getPosition(), sf::Vector2f(640.f, 180.f));
    EXPECT_TRUE(soundRegistered(asset::SoundIntro));
    EXPECT_EQ(getText("san2").getPosition(), sf::Vector2f(-1000.f, -1000.f));

    menu->update();
    EXPECT_EQ(getText("san2").getPosition().y, 360.f) << "line 2 starts on step 81";
    for (int step = 82; step <= 219; ++step) {
        menu->update();
    }
    EXPECT_FALSE(soundRegistered(asset::SoundDing));
    menu->update();
    EXPECT_TRUE(isPlaying(asset::SoundDing));
    EXPECT_EQ(getText("san2").getPosition(), sf::Vector2f(640.f, 360.f));

    for (int step = 221; step <= 300; ++step) {
        menu->update();
    }
    EXPECT_EQ(getText("san3").getPosition(), sf::Vector2f(640.f, 540.f));
    EXPECT_EQ(getText("san1").getPosition(), sf::Vector2f(640.f, 180.f)) << "lines stay put";
    EXPECT_TRUE(menu->introActive);
    // Step 301 only ends the intro: the frame counter stays at 300, and further updates leave it
    // there.
    menu->update();
    EXPECT_FALSE(menu->introActive);
    EXPECT_EQ(menu->introFrame, 300);
    menu->update();
    EXPECT_EQ(menu->introFrame, 300) << "nothing runs once the intro has ended";
    EXPECT_EQ(shownColour("mm_button_play"), sf::Color::Red);
}

TEST_F(MenuStateTest, SkippingTheIntroNeverActsOnTheMainPage) {
    struct Input {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each is
        // handed the bus to press on.
        void (*press)(MessageBus&);
        bool consumed;
    };
    const Input inputs[] = {
        {"Escape", [](MessageBus& b) { pressKey(b, sf::Keyboard::Escape); }, true},
        {"Space", [](MessageBus& b) { pressKey(b, sf::Keyboard::Space); }, false},
        {"Return", [](MessageBus& b) { pressKey(b, sf::Keyboard::Return); }, false},
        {"button 0", [](MessageBus& b) { pressButton(b, 0); }, false},
        {"button 7", [](MessageBus& b) { pressButton(b, 7); }, false},
    };
    for (const Input& input : inputs) {
        // Starts the intro again for each input and empties both records, so the counts below
        // belong to this input alone.
        menu->introActive = true;
        shell.received.clear();
        later.received.clear();
        input.press(bus);
        EXPECT_FALSE(menu->introActive) << input.what;
        // Play has the focus behind the intro, so a Space, Return or button 0 that also reached
        // the page would start a game. Escape would likewise close the program.
        EXPECT_EQ(sent(msg::PlayGame.id), 0u) << input.what;
        EXPECT_EQ(sent(msg::CloseGame.id), 0u) << input.what;
        EXPECT_TRUE(menu->active) << input.what;
        EXPECT_EQ(menu->currentPage, "main_menu") << input.what;
        EXPECT_EQ(focusedName(), "mm_button_play") << input.what;
        EXPECT_EQ(later.received.empty(), input.consumed) << input.what;
    }
    EXPECT_FALSE(soundRegistered(asset::SoundBeep3)) << "nothing was activated";
}

TEST_F(MenuStateTest, NavigationDuringTheIntroMovesTheHiddenPage) {
    // Play is the first focusable element, so Up passes the title, wraps and lands on Quit. The
    // intro goes on, as only certain inputs skip it.
    pressKey(bus, sf::Keyboard::Up);
    EXPECT_TRUE(menu->introActive);
    EXPECT_EQ(focusedName(), "mm_button_quit");
    EXPECT_TRUE(isPlaying(asset::SoundBeep));
}

TEST_F(MenuStateTest, EscapeIsConsumedAndOtherInputGoesOn) {
    endIntro();
    pressKey(bus, sf::Keyboard::Down);
    pressButton(bus, 3);
    // A push of 10 is too small to act on, yet the message still goes on to the next receiver.
    moveStick(bus, sf::Joystick::Y, 10.f);
    EXPECT_EQ(passedOn(msg::KeyPressed.id), 1u);
    EXPECT_EQ(passedOn(msg::ButtonPressed.id), 1u);
    EXPECT_EQ(passedOn(msg::JoystickMoved.id), 1u);

    // Escape on the main page closes the program, and no one after the menu sees it.
    pressKey(bus, sf::Keyboard::Escape);
    EXPECT_EQ(sent(msg::CloseGame.id), 1u);
    EXPECT_EQ(passedOn(msg::KeyPressed.id), 1u);
    EXPECT_EQ(passedOn(msg::CloseGame.id), 1u) << "the menu's own sends go along the bus";
    EXPECT_TRUE(menu->active) << "closing leaves the menu as it is";

    // Calls the menu directly to see its return value: true means consumed, and the bus then stops
    // passing the message on.
    Message escape(msg::KeyPressed);
    escape.setParam(param::Event, keyEvent(sf::Keyboard::Escape));
    EXPECT_TRUE(menu->receive(escape));
    // This one holds an Up press, which the menu acts on but does not consume, hence false.
    Message space(msg::KeyPressed);
    space.setParam(param::Event, keyEvent(sf::Keyboard::Up));
    EXPECT_FALSE(menu->receive(space));
}

TEST_F(MenuStateTest, PlayStartsTheGameBeforeTheMenuStandsDown) {
    endIntro();
    bool activeDuringSend = false;
    // Replaces the fixture's handler, so in this test the shell no longer answers a pause. It
    // samples the menu's flag at the moment PlayGame is sent.
    shell.onReceive = [&](Message& message) {
        if (message.id == msg::PlayGame.id) {
            activeDuringSend = menu->active;
        }
    };
    pressKey(bus, sf::Keyboard::Space);
    EXPECT_EQ(sent(msg::PlayGame.id), 1u);
    // The game has to be started while the menu is still active; only afterwards does the menu
    // stand down.
    EXPECT_TRUE(activeDuringSend);
    EXPECT_FALSE(menu->active);
    EXPECT_TRUE(isPlaying(asset::SoundBeep3));
    EXPECT_EQ(passedOn(msg::KeyPressed.id), 1u) << "Space goes on to the play screen";

    // Inactive, the menu ignores every message.
    pressKey(bus, sf::Keyboard::Escape);
    pressKey(bus, sf::Keyboard::Down);
    // Space, Escape and Down have all gone through: an inactive menu does not consume even Escape.
    EXPECT_EQ(passedOn(msg::KeyPressed.id), 3u);
    EXPECT_EQ(focusedName(), "mm_button_play");
    EXPECT_EQ(sent(msg::CloseGame.id), 0u);
}

TEST_F(MenuStateTest, QuitOnTheMainPageClosesTheGame) {
    endIntro();
    menu->focusElement("main_menu", "mm_button_quit");
    pressButton(bus, 0);
    EXPECT_EQ(sent(msg::CloseGame.id), 1u);
    EXPECT_EQ(passedOn(msg::ButtonPressed.id), 1u) << "buttons are never consumed";
}

TEST_F(MenuStateTest, OptionsApplyOnlyThroughApplyAndReturn) {
    endIntro();
    openOptionsAt(1);
    EXPECT_EQ(menu->currentPage, "options_menu");
    EXPECT_EQ(menu->previousPage, "main_menu");
    EXPECT_EQ(focusedName(), "om_volume");
    // Right takes Volume from 75 to 80, Down moves to Mute, and D steps it from Off to On.
    pressKey(bus, sf::Keyboard::Right);
    pressKey(bus, sf::Keyboard::Down);
    pressKey(bus, sf::Keyboard::D);
    EXPECT_EQ(shownString("om_volume"), "Volume: 80");
    EXPECT_EQ(shownString("om_mute"), "Mute: On");

    // Leaving by Escape keeps the choices on show but applies none of them.
    pressKey(bus, sf::Keyboard::Escape);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(menu->previousPage, "options_menu");
    EXPECT_EQ(focusedName(), "mm_button_play") << "leaving resets the main page's focus";
    // The sound settings keep their old values, although the options page now shows others.
    EXPECT_EQ(soundVolume(), 75);
    EXPECT_FALSE(soundMuted());

    // Opening the page again shows the unapplied choices but puts the focus back on Volume,
    // although it was left on Mute.
    openOptionsAt(1);
    EXPECT_EQ(shownString("om_volume"), "Volume: 80");
    EXPECT_EQ(shownColour("om_volume"), sf::Color::Red);
    EXPECT_EQ(shownColour("om_mute"), sf::Color::White);
    applyFromOptions();
    EXPECT_EQ(soundVolume(), 80);
    EXPECT_TRUE(soundMuted());
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(focusedName(), "mm_button_play");
    EXPECT_EQ(sent(msg::FullscreenChanged.id), 0u) << "the display mode did not change";
}

TEST_F(MenuStateTest, ApplyClicksBeforeMutingTakesEffect) {
    endIntro();
    openOptionsAt(2);
    pressKey(bus, sf::Keyboard::Right);
    EXPECT_EQ(shownString("om_mute"), "Mute: On");
    // Opening the options has already played this sound, so it is cleared to make sure the one
    // checked below comes from Apply.
    clearSounds();
    applyFromOptions();
    EXPECT_TRUE(soundMuted());
    EXPECT_TRUE(isPlaying(asset::SoundBeep3)) << "switching mute on is still heard";
}

TEST_F(MenuStateTest, FullscreenIsAskedForOnlyWhenTheModeChanges) {
    endIntro();
    // The option has two values, so Right turns Off to On in the first round and wraps back to Off
    // in the second; each round sends one message.
    for (const bool expected : {true, false}) {
        openOptionsAt(3);
        pressKey(bus, sf::Keyboard::Right);
        applyFromOptions();
        ASSERT_FALSE(shell.named(msg::FullscreenChanged.id).empty());
        EXPECT_EQ(shell.named(msg::FullscreenChanged.id).back().value, expected);
        EXPECT_EQ(menu->fullscreen, expected);
    }
    EXPECT_EQ(sent(msg::FullscreenChanged.id), 2u);
    // Applying without touching the option must leave the count at two, since the mode is the same
    // as before.
    openOptionsAt(1);
    applyFromOptions();
    EXPECT_EQ(sent(msg::FullscreenChanged.id), 2u);
}

TEST_F(MenuStateTest, TheStickActsOncePerPushPastEighty) {
    endIntro();
    struct Push {
        float position;
        const char* focused;
        bool latched;
    };
    // Down from Play; a push of exactly 80 either way does not act, and the latch lets go
    // only strictly inside +-50.
    const Push pushes[] = {
        {100.f, "mm_button_options", true},  {100.f, "mm_button_options", true},
        {81.f, "mm_button_options", true},   {60.f, "mm_button_options", true},
        {50.f, "mm_button_options", true},   {-50.f, "mm_button_options", true},
        {-80.f, "mm_button_options", true},  {49.f, "mm_button_options", false},
        {-80.f, "mm_button_options", false}, {80.f, "mm_button_options", false},
        {80.5f, "mm_button_quit", true},     {0.f, "mm_button_quit", false},
        {-100.f, "mm_button_options", true}, {-49.f, "mm_button_options", false},
    };
    for (const Push& push : pushes) {
        moveStick(bus, sf::Joystick::Y, push.position);
        EXPECT_EQ(focusedName(), push.focused) << "at " << push.position;
        EXPECT_EQ(menu->stickYLatched, push.latched) << "at " << push.position;
    }
    EXPECT_FALSE(menu->stickXLatched) << "each axis has its own latch";
}

TEST_F(MenuStateTest, TheStickStepsSelectorsOnly) {
    endIntro();
    // On a Button the latch still sets, but nothing steps and nothing beeps.
    moveStick(bus, sf::Joystick::X, 100.f);
    EXPECT_TRUE(menu->stickXLatched);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep2));
    // Returning to the centre releases the latch; still set, it would swallow the first push on
    // the options page.
    moveStick(bus, sf::Joystick::X, 0.f);

    openOptionsAt(1);
    moveStick(bus, sf::Joystick::X, -100.f);
    EXPECT_EQ(shownString("om_volume"), "Volume: 70");
    // The stick is still held over, so the second message must not step again: the value stays at
    // 70 until the stick has been back near the centre.
    moveStick(bus, sf::Joystick::X, -100.f);
    EXPECT_EQ(shownString("om_volume"), "Volume: 70");
    moveStick(bus, sf::Joystick::X, 0.f);
    moveStick(bus, sf::Joystick::X, 90.f);
    EXPECT_EQ(shownString("om_volume"), "Volume: 75");
    EXPECT_TRUE(isPlaying(asset::SoundBeep2));

    // Axes without a meaning in the menu change nothing.
    moveStick(bus, sf::Joystick::Z, 100.f);
    moveStick(bus, sf::Joystick::U, -100.f);
    EXPECT_EQ(shownString("om_volume"), "Volume: 75");
    EXPECT_EQ(focusedName(), "om_volume");
}

TEST_F(MenuStateTest, PausePageResumesQuitsAndRemembersWhereItCameFrom) {
    endIntro();
    // The shell makes the menu current first, then the same message reaches the menu and opens the
    // pause page.
    send(msg::PauseGame);
    EXPECT_EQ(menu->currentPage, "pause_menu");
    EXPECT_EQ(menu->previousPage, "main_menu");
    EXPECT_EQ(focusedName(), "pm_button_resume");

    // Resume by Escape: consumed, the play screen never sees it.
    later.received.clear();
    pressKey(bus, sf::Keyboard::Escape);
    EXPECT_EQ(sent(msg::ResumeGame.id), 1u);
    EXPECT_FALSE(menu->active);
    EXPECT_EQ(passedOn(msg::KeyPressed.id), 0u);

    // Pause again while the pause page is shown: it records itself as the page left.
    send(msg::PauseGame);
    EXPECT_TRUE(menu->active);
    // The previous page is simply the one shown before, even when it is the same page.
    EXPECT_EQ(menu->previousPage, "pause_menu");

    // Resume by button 7: the press goes on, so the play screen can clear its latch.
    pressButton(bus, 7);
    EXPECT_EQ(sent(msg::ResumeGame.id), 2u);
    EXPECT_FALSE(menu->active);
    EXPECT_EQ(passedOn(msg::ButtonPressed.id), 1u);

    // Options from the pause page return to it, its focus back on Resume.
    send(msg::PauseGame);
    pressKey(bus, sf::Keyboard::Down);
    pressKey(bus, sf::Keyboard::Return);
    EXPECT_EQ(menu->currentPage, "options_menu");
    EXPECT_EQ(menu->previousPage, "pause_menu");
    // On the options page button 7 goes back rather than resuming, and the previous page recorded
    // above decides that this leads to the pause page.
    pressButton(bus, 7);
    EXPECT_EQ(menu->currentPage, "pause_menu");
    EXPECT_EQ(focusedName(), "pm_button_resume");
    EXPECT_TRUE(menu->active);

    // Quit shows the main page with Play focused and asks the shell for nothing.
    const std::size_t before = shell.received.size();
    // Resume is the first focusable element, so Up wraps round to Quit at the bottom.
    pressKey(bus, sf::Keyboard::Up);
    EXPECT_EQ(focusedName(), "pm_button_quit");
    pressKey(bus, sf::Keyboard::Space);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(focusedName(), "mm_button_play");
    // The shell sees the menu's own messages too, so a growth of exactly two, for Up and Space,
    // proves that Quit sent nothing.
    EXPECT_EQ(shell.received.size(), before + 2) << "only the two key presses";
    EXPECT_TRUE(menu->active);
}

TEST_F(MenuStateTest, MessagesWithoutMeaningAreIgnored) {
    endIntro();
    // Input without its event copy is skipped, not read through null.
    for (const char* name : {msg::KeyPressed, msg::ButtonPressed, msg::JoystickMoved}) {
        Message bare(name);
        EXPECT_FALSE(menu->receive(bare)) << name;
    }
    Message unknown("a message nobody sends");
    EXPECT_FALSE(menu->receive(unknown));
    // Buttons 0 and 7 are left out because they activate and go back; the ones here must do
    // neither.
    for (const unsigned button : {1u, 2u, 6u, 8u, 31u}) {
        pressButton(bus, button);
    }
    // Left is in the list because the focus is on a button, which has no value to step.
    for (const sf::Keyboard::Key key :
         {sf::Keyboard::F1, sf::Keyboard::Left, sf::Keyboard::Unknown, sf::Keyboard::Tab}) {
        pressKey(bus, key);
    }
    send(msg::KeyReleased);
    send(msg::ResumeGame);
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(focusedName(), "mm_button_play");
    EXPECT_TRUE(menu->active);
    // The counts are unsigned, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(sent(msg::PlayGame.id) + sent(msg::CloseGame.id) + sent(msg::FullscreenChanged.id),
              0u);
    EXPECT_FALSE(soundRegistered(asset::SoundBeep3));
}

TEST_F(MenuStateTest, UnknownPageAndElementNamesAreHarmless) {
    EXPECT_EQ(menu->page("Main_menu"), nullptr);
    EXPECT_EQ(menu->element("no_page", 0), nullptr);
    // The main page has four elements, indices 0 to 3, so 4 is the first one past the end and -1
    // the first before the start.
    EXPECT_EQ(menu->element("main_menu", 4), nullptr);
    EXPECT_EQ(menu->element("main_menu", -1), nullptr);
    menu->addElement("no_page", GuiElementKind::Button, "x");
    menu->focusElement("no_page", "mm_button_play");
    // A failed change of page must leave both the current and the previous name alone, or a later
    // Escape could lead to a page that does not exist.
    menu->showPage("no_page");
    EXPECT_EQ(menu->pages.size(), 3u) << "no page was created by a lookup";
    EXPECT_EQ(menu->currentPage, "main_menu");
    EXPECT_EQ(menu->previousPage, "");

    // Two changes in a row, main to pause to options: only the page left last is remembered, not
    // the whole path.
    menu->showPage("pause_menu");
    menu->showPage("options_menu");
    EXPECT_EQ(menu->previousPage, "pause_menu");
}
} // namespace
