/*
 * Runs a whole Game against a hand-moved clock and watches the steps and draws its current screen
 * gets, the messages it puts on the bus, and its window and registries. Time flows from advance
 * through frame into the accumulator, which pays for fixed steps; input flows from translateEvent
 * onto the bus. Loop tests often put a screen of their own in place of the menu, and beginRun must
 * come before the first frame unless run drives the loop. The registries are shared, so the
 * fixture empties them after each test.
 */
#include "app/Game.hpp"
#include "app/FPSTracker.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "platform/Input.hpp"
#include "platform/PadButtons.hpp"
#include "resources/FontCache.hpp"
#include "resources/Registries.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"
#include "support/Events.hpp"
#include "support/FakeInput.hpp"
#include "support/KnownPads.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingReceiver.hpp"

#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
using namespace testevents;

// A screen off the bus that counts its steps and draws.
class CountingState : public State {
public:
    explicit CountingState(StateManager* manager) : State(manager) {}
    void update() override { ++updates; }
    void draw(sf::RenderTarget&) override { ++draws; }
    int updates = 0;
    int draws = 0;
};

// A screen that hands the frame's remaining steps to another screen at its first step.
class HandingOverState : public CountingState {
public:
    using CountingState::CountingState;
    void update() override {
        CountingState::update();
        // "second" must already be registered: switchTo ignores an unknown name, and this screen
        // would go on taking the steps.
        manager->switchTo("second");
    }
};

// A screen that clears the window to black and lets the test act at each of its draws.
class ScriptedState : public CountingState {
public:
    using CountingState::CountingState;
    void draw(sf::RenderTarget& target) override {
        // Counts first, so onDraw sees the number of the draw it runs in, 1 for the first.
        CountingState::draw(target);
        // The overlay is drawn after the screen, so its colours blend with a known background.
        target.clear(sf::Color::Black);
        // Calling an empty std::function throws, so a test may leave the hook unset.
        if (onDraw) {
            onDraw();
        }
    }
    std::function<void()> onDraw;
};

struct GameFixture : public ::testing::Test {
    // A member, so the clock exists before SetUp builds the Game and is still there when TearDown
    // destroys it.
    ManualTime time;
    std::unique_ptr<Game> game;

    void SetUp() override { game = std::make_unique<Game>(); }
    void TearDown() override {
        game.reset();
        clearRegistries();
    }
    void send(const char* name) {
        Message message(name);
        game->bus.send(message);
    }
    // Runs the loop's frames against a probe screen that counts steps.
    CountingState& useProbe() {
        auto probe = std::make_unique<CountingState>(&game->states);
        // Taken before the move, which leaves the pointer empty. The state manager owns the screen
        // from then on, so the reference lasts as long as the game does.
        CountingState& ref = *probe;
        game->states.addState("probe", std::move(probe));
        game->states.switchTo("probe");
        game->beginRun();
        return ref;
    }
};

TEST_F(GameFixture, OpensTheWindowWithTheMenuCurrentAndPlayWaiting) {
    ASSERT_TRUE(game->window.isOpen());
    EXPECT_EQ(game->window.getSize(), sf::Vector2u(1280, 720));
    EXPECT_EQ(game->title, "Quarnet - Kelvarin");
    EXPECT_FALSE(game->showFps);
    ASSERT_NE(game->states.get("menu"), nullptr);
    ASSERT_NE(game->states.get("game"), nullptr);
    EXPECT_EQ(game->states.current, game->states.get("menu"));
    EXPECT_TRUE(game->states.get("menu")->active);
    EXPECT_FALSE(game->states.get("game")->active);
    // Game, the menu, the ship and the play screen.
    EXPECT_EQ(game->bus.receiverCount(), 4u);
}

TEST_F(GameFixture, RunsOneStepPerOwedSixtiethOfASecond) {
    CountingState& probe = useProbe();
    game->frame();
    EXPECT_EQ(probe.updates, 0) << "the first frame owes nothing";
    EXPECT_EQ(probe.draws, 1);

    // Two steps of 1/60 s use 0.0333 s of the 0.040, and the remaining 0.0067 s stays in the
    // accumulator.
    time.advance(0.040f);
    game->frame();
    EXPECT_EQ(probe.updates, 2);
    EXPECT_NEAR(game->accumulator, 0.040 - 2 * FIXED_STEP, 1e-6);

    // Set directly, because summed frame times would hardly land on the exact boundary. No time
    // passes before this frame, so the comparison alone decides.
    game->accumulator = FIXED_STEP;
    game->frame();
    EXPECT_EQ(probe.updates, 3) << "an accumulator of exactly one step runs it";

    // No cap: a long frame runs every owed step before the next draw.
    time.advance(2.0f);
    game->frame();
    // 2 s at 60 steps a second make 120, on top of the 3 so far.
    EXPECT_EQ(probe.updates, 3 + 120);
    EXPECT_EQ(probe.draws, 4);
}

TEST_F(GameFixture, TheStepHookRunsAfterEveryStep) {
    CountingState& probe = useProbe();
    std::vector<int> stepsSeen;
    // Each entry is the probe's count at the moment of the call; a hook called once after all the
    // steps would give {2}.
    game->afterStep = [&] { stepsSeen.push_back(probe.updates); };
    time.advance(0.040f);
    game->frame();
    EXPECT_EQ(stepsSeen, (std::vector<int>{1, 2}));
}

TEST_F(GameFixture, RunPlaysFramesUntilTheWindowClosesThenEmptiesTheRegistries) {
    auto scripted = std::make_unique<ScriptedState>(&game->states);
    ScriptedState& probe = *scripted;
    game->states.addState("probe", std::move(scripted));
    game->states.switchTo("probe");
    // Shown from the first frame: the run must have its overlay before it measures a frame.
    game->showFps = true;
    // 0.017 s is just over one step of 0.01667 s, so each draw leaves one step for the next frame.
    // The third draw closes the window, so its time is never stepped: three draws, two updates.
    probe.onDraw = [&] {
        time.advance(0.017f);
        if (probe.draws == 3) {
            send(msg::CloseGame);
        }
    };
    game->run();
    EXPECT_EQ(probe.draws, 3);
    EXPECT_EQ(probe.updates, 2) << "each frame's time is stepped at the next frame";
    EXPECT_EQ(textCount(), 0u);
    EXPECT_EQ(game->fpsOverlay(), nullptr);
}

TEST_F(GameFixture, TheOverlayIsDrawnOverTheScreenWhileShown) {
    ScriptedState* probe = nullptr;
    {
        auto scripted = std::make_unique<ScriptedState>(&game->states);
        probe = scripted.get();
        game->states.addState("probe", std::move(scripted));
    }
    game->states.switchTo("probe");
    game->beginRun();
    game->showFps = true;
    // A bar of a 60 fps frame, about 11 pixels high.
    time.advance(0.25f);
    // Updates the overlay directly instead of through frame, so the pictures below rest on one bar
    // of known height.
    game->fpsOverlay()->update(1.0 / 60.0);
    ASSERT_EQ(game->fpsOverlay()->bars.size(), 1u);
    // The window read back: the magenta bar at x 10, standing up from y = 32.
    const auto barPixel = [this] {
        game->drawFrame();
        sf::Texture picture;
        const sf::Vector2u size = game->window.getSize();
        // The texture needs the window's size to take in its whole content.
        EXPECT_TRUE(picture.create(size.x, size.y));
        picture.update(game->window);
        return picture.copyToImage().getPixel(10, 30);
    };
    EXPECT_EQ(barPixel(), sf::Color(200, 0, 200)) << "magenta at alpha 200 over black";
    game->showFps = false;
    EXPECT_EQ(barPixel(), sf::Color::Black);
    EXPECT_EQ(probe->draws, 2);
}

TEST_F(GameFixture, ANewWindowTellsTheKeyboardWhetherItHasTheFocus) {
    FakeInput input;
    // With D held, isKeyPressed depends on the focus alone, so its answer can be compared with
    // hasFocus.
    input.press(sf::Keyboard::D);
    // Whichever the window has, one of the two starting values differs from it.
    for (const bool before : {true, false}) {
        Input::setFocused(before);
        Message windowed(msg::FullscreenChanged);
        windowed.setParam(param::Value, false);
        game->bus.send(windowed);
        EXPECT_EQ(Input::isKeyPressed(sf::Keyboard::D), game->window.hasFocus())
            << "focus before: " << before;
    }
}

TEST_F(GameFixture, APadPluggedInOrPulledOutTakesItsOwnLayoutAgain) {
    const auto pads = knownpads::ofThisPlatform();
    const knownpads::Pad& xbox = pads[0];
    const knownpads::Pad& playstation = pads[1];
    // With equal button numbers a stale layout would pass unnoticed.
    ASSERT_NE(xbox.start, playstation.start);
    RecordingReceiver last;
    game->bus.addReceiver(&last);
    unsigned pressed = 0;
    // The button number is copied out during the dispatch, so nothing depends on the message or
    // its event afterwards.
    last.onReceive = [&](Message& message) {
        if (message.id == msg::ButtonPressed.id) {
            pressed = message.getParam<sf::Event>(param::Event)->joystickButton.button;
        }
    };
    for (const auto type : {sf::Event::JoystickConnected, sf::Event::JoystickDisconnected}) {
        FakeInput input;
        input.connect();
        input.setPad(playstation.info);
        game->translateEvent(buttonEvent(playstation.start));
        ASSERT_EQ(pressed, padbutton::Start) << type;
        // Swapped between two presses: the connection event makes the next press look again.
        input.setPad(xbox.info);
        sf::Event connection = eventOfType(type);
        connection.joystickConnect.joystickId = 0;
        game->translateEvent(connection);
        // Clears the number left by the first pad, so the check below reads the second press.
        pressed = 0;
        game->translateEvent(buttonEvent(xbox.start));
        EXPECT_EQ(pressed, padbutton::Start) << type;
    }
}

TEST_F(GameFixture, EveryStepGoesToTheScreenCurrentAtThatStep) {
    auto first = std::make_unique<HandingOverState>(&game->states);
    auto second = std::make_unique<CountingState>(&game->states);
    const CountingState& firstRef = *first;
    const CountingState& secondRef = *second;
    game->states.addState("first", std::move(first));
    game->states.addState("second", std::move(second));
    game->states.switchTo("first");
    game->beginRun();
    // 0.040 s owes two steps: the first screen takes one and switches, the second takes the other
    // and also the draw.
    time.advance(0.040f);
    game->frame();
    EXPECT_EQ(firstRef.updates, 1);
    EXPECT_EQ(secondRef.updates, 1);
    EXPECT_EQ(secondRef.draws, 1);
}

TEST_F(GameFixture, OverlayRunsOnlyWhileShownAndItsClocksKeepGoing) {
    useProbe();
    time.advance(0.5f);
    game->frame();
    EXPECT_TRUE(game->fpsOverlay()->bars.empty());
    EXPECT_EQ(getText(FPSTracker::FpsText).getString(), "0");

    // Off for over 0.2 s: the first update refreshes the number and adds a bar at once.
    game->showFps = true;
    time.advance(0.25f);
    game->frame();
    EXPECT_EQ(game->fpsOverlay()->bars.size(), 1u);
    // The rate is that of this 0.25 s frame alone, 1 / 0.25 = 4; the hidden 0.5 s does not enter
    // it.
    EXPECT_EQ(getText(FPSTracker::FpsText).getString(), "4");

    game->showFps = false;
    time.advance(0.5f);
    game->frame();
    // Hiding freezes the overlay rather than emptying it; the 0.5 s frame would otherwise have
    // shown 2.
    EXPECT_EQ(game->fpsOverlay()->bars.size(), 1u);
    EXPECT_EQ(getText(FPSTracker::FpsText).getString(), "4");
}

TEST_F(GameFixture, OwedStepsAreConsumedWithoutAScreen) {
    game->beginRun();
    // The loop has to cope with no screen both when stepping and when drawing. The steps are still
    // paid for, so no backlog waits for a screen set later.
    game->states.current = nullptr;
    time.advance(0.050f);
    game->frame();
    EXPECT_LT(game->accumulator, FIXED_STEP);
}

TEST_F(GameFixture, F12TogglesTheOverlayAndStillReachesTheScreens) {
    RecordingReceiver last;
    // Added after the game's own receivers, so it can show what they let through.
    game->bus.addReceiver(&last);
    game->translateEvent(keyEvent(sf::Keyboard::F12, sf::Event::KeyPressed));
    EXPECT_TRUE(game->showFps);
    game->translateEvent(keyEvent(sf::Keyboard::F12, sf::Event::KeyPressed));
    EXPECT_FALSE(game->showFps);
    game->translateEvent(keyEvent(sf::Keyboard::F11, sf::Event::KeyPressed));
    EXPECT_FALSE(game->showFps);
    // Two presses of F12 and one of F11: the toggle does not keep the key to itself.
    EXPECT_EQ(last.named(msg::KeyPressed.id).size(), 3u);
}

TEST_F(GameFixture, TranslatesInputEventsIntoMessages) {
    RecordingReceiver last;
    game->bus.addReceiver(&last);
    Message* seen = nullptr;
    int mx = -1;
    int my = -1;
    sf::Keyboard::Key releasedKey = sf::Keyboard::Unknown;
    last.onReceive = [&](Message& message) {
        seen = &message;
        if (message.id == msg::MouseMoved.id) {
            mx = *message.getParam<int>(param::MouseX);
            my = *message.getParam<int>(param::MouseY);
        }
        if (message.id == msg::KeyReleased.id) {
            releasedKey = message.getParam<sf::Event>(param::Event)->key.code;
        }
    };

    game->translateEvent(keyEvent(sf::Keyboard::Q, sf::Event::KeyReleased));
    EXPECT_EQ(releasedKey, sf::Keyboard::Q);

    game->translateEvent(mouseMoveEvent(100, 50));
    EXPECT_EQ(mx, 100);
    EXPECT_EQ(my, 50);

    game->translateEvent(buttonEvent(3));
    game->translateEvent(axisEvent(sf::Joystick::X, 50.f));

    const std::size_t before = last.received.size();
    // JoystickConnected does have an effect, since the pad's layout is looked up again, but it
    // puts nothing on the bus.
    for (const auto type : {sf::Event::MouseButtonPressed, sf::Event::MouseWheelScrolled,
                            sf::Event::Resized, sf::Event::LostFocus, sf::Event::TextEntered,
                            sf::Event::JoystickButtonReleased, sf::Event::JoystickConnected}) {
        game->translateEvent(eventOfType(type));
    }
    EXPECT_EQ(last.received.size(), before) << "events the game does not use send nothing";
    // An assertion, because the lines below index four entries: one each for the key, the mouse,
    // the button and the axis.
    ASSERT_EQ(last.received.size(), 4u);
    EXPECT_EQ(last.received[0].id, msg::KeyReleased.id);
    EXPECT_EQ(last.received[1].id, msg::MouseMoved.id);
    EXPECT_EQ(last.received[2].id, msg::ButtonPressed.id);
    EXPECT_EQ(last.received[3].id, msg::JoystickMoved.id);
    (void)seen;
}

TEST_F(GameFixture, CloseRequestAndCloseGameCloseTheWindow) {
    game->translateEvent(eventOfType(sf::Event::Closed));
    EXPECT_FALSE(game->window.isOpen());

    // The first half closed the window, so the second needs a fresh Game. GoogleTest still calls
    // TearDown at the end for that one.
    TearDown();
    SetUp();
    send(msg::CloseGame);
    EXPECT_FALSE(game->window.isOpen());
}

TEST_F(GameFixture, FullscreenSettingRecreatesTheWindowEveryTime) {
    game->showFps = true;
    // Kept to show that a new window leaves the same screen object current.
    State* current = game->states.current;
    Message on(msg::FullscreenChanged);
    on.setParam(param::Value, true);
    game->bus.send(on);
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    EXPECT_EQ(game->window.getSize(), sf::Vector2u(desktop.width, desktop.height));
    game->bus.send(on);
    EXPECT_EQ(game->window.getSize(), sf::Vector2u(desktop.width, desktop.height));

    Message off(msg::FullscreenChanged);
    off.setParam(param::Value, false);
    game->bus.send(off);
    EXPECT_EQ(game->window.getSize(), sf::Vector2u(1280, 720));
    EXPECT_TRUE(game->window.isOpen());
    EXPECT_TRUE(game->showFps);
    EXPECT_EQ(game->states.current, current);

    // A request without its value is skipped, never read through null.
    send(msg::FullscreenChanged);
    EXPECT_EQ(game->window.getSize(), sf::Vector2u(1280, 720));
}

TEST_F(GameFixture, ScreenSwitchMessages) {
    State* menu = game->states.get("menu");
    State* play = game->states.get("game");
    RecordingReceiver last;
    game->bus.addReceiver(&last);
    // The menu is already current, so only clearing its flag by hand can show that the message
    // sets it.
    menu->active = false;
    send(msg::PauseGame);
    EXPECT_EQ(game->states.current, menu);
    EXPECT_TRUE(menu->active) << "pausing on the menu sets its flag again";
    send(msg::PlayGame);
    EXPECT_EQ(game->states.current, play);
    EXPECT_TRUE(play->active);
    send(msg::PauseGame);
    EXPECT_EQ(game->states.current, menu);
    send(msg::ResumeGame);
    EXPECT_EQ(game->states.current, play);
    // The shell never stops a dispatch: the screens see every one of these after it.
    EXPECT_EQ(last.received.size(), 4u);
}

TEST_F(GameFixture, EndOfRunEmptiesEveryRegistry) {
    game->beginRun();
    game->frame();
    // Puts something into the sound bank, so the emptiness checked at the end is not true from the
    // start.
    playSound("Resources/Sounds/beep.wav");
    ASSERT_GT(textCount(), 0u);
    ASSERT_GT(fontCount(), 0u);
    ASSERT_GT(soundCount(), 0u);
    send(msg::CloseGame);
    // A frame must still go through with the window already closed, before endRun does the
    // emptying.
    game->frame();
    game->endRun();
    EXPECT_EQ(textCount(), 0u);
    EXPECT_EQ(fontCount(), 0u);
    EXPECT_EQ(soundCount(), 0u);
    EXPECT_EQ(game->fpsOverlay(), nullptr);
}
} // namespace
