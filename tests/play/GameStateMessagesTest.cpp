#include "PlayFixture.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <functional>
#include <string>
#include <vector>

using testevents::buttonEvent;
using testevents::keyEvent;

namespace {
// Fills in the four parameters a bullet request must have. The bouncing and six flags are left to
// the caller, and the fixed position and radius are what the bullet assertions compare against.
void fillBulletRequest(Message& message, int type, float angle) {
    message.setParam(param::Type, type);
    message.setParam(param::Position, sf::Vector2f(300.f, 200.f));
    message.setParam(param::Angle, angle);
    message.setParam(param::Radius, 7.f);
}
} // namespace

// Game over is set by hand first, because that is the state in which Space would restart an active
// screen; the flag surviving to the end shows that nothing got through.
TEST_F(PlayFixture, IgnoresEverythingUntilThePlayGameThatMakesItActive) {
    play->gameOver = true;
    EXPECT_FALSE(deliverEvent(msg::KeyPressed, keyEvent(sf::Keyboard::Escape)));
    EXPECT_FALSE(deliverEvent(msg::KeyPressed, keyEvent(sf::Keyboard::Space)));
    Message bullet(msg::CreateBullet);
    fillBulletRequest(bullet, BulletType::PlayerBullet, 0.f);
    send(bullet);
    Message shake(msg::ScreenShake);
    shake.setParam(param::Time, 9);
    send(shake);
    // Sent without the `switchTo` that `startPlaying` does first, so the screen is still not the
    // current one and must ignore this too.
    send(msg::PlayGame);

    EXPECT_TRUE(play->bullets.empty());
    EXPECT_EQ(play->shakeSteps, 0);
    EXPECT_TRUE(play->gameOver) << "neither Space nor play game restarted the inactive screen";
    EXPECT_TRUE(shell.named(msg::PauseGame.id).empty());
}

TEST_F(PlayFixture, EscapePausesAndIsConsumedOtherKeysPassDuringPlay) {
    startPlaying();
    EXPECT_TRUE(deliverEvent(msg::KeyPressed, keyEvent(sf::Keyboard::Escape)));
    EXPECT_EQ(shell.named(msg::PauseGame.id).size(), 1u);

    // Moved away from the starting place, (640, 480), so that an unwanted restart would show up as
    // a jump back.
    play->player.position = sf::Vector2f(100.f, 100.f);
    EXPECT_FALSE(deliverEvent(msg::KeyPressed, keyEvent(sf::Keyboard::Space)));
    EXPECT_FALSE(deliverEvent(msg::KeyPressed, keyEvent(sf::Keyboard::Return)));
    EXPECT_FALSE(deliverEvent(msg::ButtonPressed, buttonEvent(0)));
    EXPECT_FALSE(deliverEvent(msg::ButtonPressed, buttonEvent(3)));
    EXPECT_EQ(play->player.position, sf::Vector2f(100.f, 100.f)) << "no restart during play";
    EXPECT_EQ(shell.named(msg::PauseGame.id).size(), 1u);
}

// Both restart presses go through the same round: spoil the state, let the ship die, restart, then
// check that nothing of the old game is left.
TEST_F(PlayFixture, SpaceOrButtonZeroAfterGameOverStartsAFreshGame) {
    for (const sf::Event& restart : {keyEvent(sf::Keyboard::Space), buttonEvent(0)}) {
        startPlaying();
        play->bullets.emplace_back(BulletType::EnemyBullet, sf::Vector2f(5.f, 5.f), 0.f, 10.f,
                                   false);
        play->enemies.emplace_back(sf::Vector2f(50.f, 50.f), EnemyKind::Square);
        // With the orbs emptied, the single orb found afterwards must have been placed by the
        // restart.
        play->shiftOrbs.clear();
        play->player.position = sf::Vector2f(30.f, 30.f);
        play->player.health = 0.f;
        // Zero health alone does not end the game; the update that notices it does, so a step has
        // to run before the restart press.
        step();
        ASSERT_TRUE(play->gameOver);
        // Lets the game over run on a little, so that finding its step count at 0 afterwards means
        // it was reset.
        step(5);

        sf::Sound* beep = getSound(asset::SoundBeep3);
        // The sound may be null, in which case the beep goes unchecked. Stopping it first means
        // that a playing status later can come only from the restart.
        if (beep != nullptr) {
            beep->stop();
        }
        const char* name =
            restart.type == sf::Event::KeyPressed ? msg::KeyPressed : msg::ButtonPressed;
        // A restarting press is passed on, unlike the Escape that pauses.
        EXPECT_FALSE(deliverEvent(name, restart));
        EXPECT_FALSE(play->gameOver);
        EXPECT_EQ(play->gameOverSteps, 0);
        EXPECT_TRUE(play->bullets.empty());
        EXPECT_TRUE(play->enemies.empty());
        ASSERT_EQ(play->shiftOrbs.size(), 1u);
        EXPECT_EQ(play->shiftOrbs[0].position, sf::Vector2f(640.f, 240.f));
        EXPECT_EQ(play->player.position, sf::Vector2f(640.f, 480.f));
        EXPECT_EQ(play->player.health, 200.f);
        if (beep != nullptr) {
            EXPECT_EQ(beep->getStatus(), sf::Sound::Playing);
        }
    }
}

TEST_F(PlayFixture, EveryPlayGameStartsAFreshGame) {
    startPlaying();
    play->enemies.emplace_back(sf::Vector2f(50.f, 50.f), EnemyKind::Circle);
    // This and the next line set values a fresh game does not have, so the second play game must
    // reset them even though the screen is already active.
    play->waveTimer = 3;
    play->started = true;
    send(msg::PlayGame);
    EXPECT_TRUE(play->enemies.empty());
    EXPECT_EQ(play->waveTimer, 100000);
    EXPECT_FALSE(play->started);
}

// With the six flag set, one request gives three bullets 120 degrees apart: a request at 10 yields
// 10, 130 and 250. Each keeps the requested type, position and radius.
TEST_F(PlayFixture, CreateBulletMakesOneBulletOrThreeSpreadWhenSix) {
    startPlaying();
    struct Case {
        const char* name;
        int type;
        // Kept as a list so that a case can leave a flag out altogether; a missing flag must act
        // like a false one.
        std::vector<std::pair<const char*, bool>> flags;
        std::vector<float> angles;
        bool bouncing;
    };
    const std::vector<Case> cases = {
        {"enemy bullet without flags", BulletType::EnemyBullet, {}, {10.f}, false},
        {"ship bullet, both flags false",
         BulletType::PlayerBullet,
         {{param::Bouncing, false}, {param::SplitInSix, false}},
         {10.f},
         false},
        {"bouncing", BulletType::PlayerBullet, {{param::Bouncing, true}}, {10.f}, true},
        {"six",
         BulletType::PlayerBullet,
         {{param::Bouncing, false}, {param::SplitInSix, true}},
         {10.f, 130.f, 250.f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play->bullets.clear();
        Message message(msg::CreateBullet);
        fillBulletRequest(message, c.type, 10.f);
        for (const auto& flag : c.flags) {
            message.setParam(flag.first, flag.second);
        }
        send(message);
        // Stops the test on a wrong count, since the loop below indexes the bullets by the number
        // of expected angles.
        ASSERT_EQ(play->bullets.size(), c.angles.size());
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            const Bullet& bullet = play->bullets[i];
            EXPECT_FLOAT_EQ(bullet.angle, c.angles[i]);
            EXPECT_EQ(bullet.type, c.type);
            EXPECT_EQ(bullet.position, sf::Vector2f(300.f, 200.f));
            EXPECT_EQ(bullet.radius, 7.f);
            EXPECT_EQ(bullet.bouncing, c.bouncing);
        }
    }
}

TEST_F(PlayFixture, ParticleRequestsAndShakesAreHandled) {
    startPlaying();
    Message puff(msg::CreateParticle);
    puff.setParam(param::Position, sf::Vector2f(10.f, 20.f));
    // No type is given, and the particle comes out as a trail.
    send(puff);
    ASSERT_EQ(play->particles.size(), 1u);
    EXPECT_EQ(play->particles[0].type, ParticleType::Trail);
    EXPECT_EQ(play->particles[0].position, sf::Vector2f(10.f, 20.f));

    Message burst(msg::CreateDeathParticles);
    burst.setParam(param::Position, sf::Vector2f(40.f, 50.f));
    send(burst);
    // The trail from before plus 64 pieces of debris; the loop below starts at 1 to pass over the
    // trail.
    ASSERT_EQ(play->particles.size(), 65u);
    for (std::size_t i = 1; i < play->particles.size(); ++i) {
        EXPECT_EQ(play->particles[i].type, ParticleType::Debris);
        EXPECT_EQ(play->particles[i].position, sf::Vector2f(40.f, 50.f));
    }

    // A new shake replaces what is left of the old one and leaves the strength alone.
    play->shakeSteps = 20;
    play->shakeStrength = 33;
    Message shake(msg::ScreenShake);
    shake.setParam(param::Time, 7);
    send(shake);
    EXPECT_EQ(play->shakeSteps, 7);
    EXPECT_EQ(play->shakeStrength, 33);
}

TEST_F(PlayFixture, RequestsMissingARequiredParameterAreSkipped) {
    startPlaying();
    // A value other than zero, so that a skipped shake can be told both from one that was applied
    // and from one that cleared the count.
    play->shakeSteps = 4;
    using Build = std::function<void(Message&)>;
    // Sets everything the bullet cases use but no time, so the shake case fails for the lack of
    // that one parameter, however much else is present.
    const auto withAll = [](Message& message) {
        message.setParam(param::Type, 0);
        message.setParam(param::Position, sf::Vector2f(1.f, 2.f));
        message.setParam(param::Angle, 0.f);
        message.setParam(param::Radius, 5.f);
    };
    struct Case {
        const char* name;
        const char* message;
        Build build;
    };
    const std::vector<Case> cases = {
        {"bullet without type", msg::CreateBullet,
         [](Message& m) {
             m.setParam(param::Position, sf::Vector2f(1.f, 2.f));
             m.setParam(param::Angle, 0.f);
             m.setParam(param::Radius, 5.f);
         }},
        {"bullet without pos", msg::CreateBullet,
         [](Message& m) {
             m.setParam(param::Type, 0);
             m.setParam(param::Angle, 0.f);
             m.setParam(param::Radius, 5.f);
         }},
        {"bullet without angle", msg::CreateBullet,
         [](Message& m) {
             m.setParam(param::Type, 0);
             m.setParam(param::Position, sf::Vector2f(1.f, 2.f));
             m.setParam(param::Radius, 5.f);
         }},
        {"bullet without radius", msg::CreateBullet,
         [](Message& m) {
             m.setParam(param::Type, 0);
             m.setParam(param::Position, sf::Vector2f(1.f, 2.f));
             m.setParam(param::Angle, 0.f);
         }},
        {"particle without pos", msg::CreateParticle,
         [](Message& m) {
             m.setParam(param::Type, 0);
             m.setParam(param::Time, 3);
         }},
        {"death particles without pos", msg::CreateDeathParticles, [](Message&) {}},
        {"screenshake without time", msg::ScreenShake, withAll},
        {"key press without event", msg::KeyPressed, [](Message&) {}},
        {"button press without event", msg::ButtonPressed, [](Message&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message message(c.message);
        c.build(message);
        // Skipped means not consumed as well as without effect, hence the direct delivery.
        EXPECT_FALSE(deliver(message));
        EXPECT_TRUE(play->bullets.empty());
        EXPECT_TRUE(play->particles.empty());
        EXPECT_EQ(play->shakeSteps, 4);
        EXPECT_TRUE(shell.named(msg::PauseGame.id).empty());
    }
}

// The menu as the play screen meets it on the bus: it stands before the ship and the screen,
// opens its pause page on "pause game", and on that page goes back on Escape (consumed) and on
// controller button 7 (passed on).
class PausePage : public Receiver {
public:
    // Pause game is handled before the paused check, since it arrives while the page is still
    // closed. A press on the open page needs its event, so a message without one is passed on
    // untouched.
    bool receive(Message& message) override {
        if (message.id == msg::PauseGame.id) {
            paused = true;
            return false;
        }
        if (!paused) {
            return false;
        }
        const auto* event = message.getParam<sf::Event>(param::Event);
        if (event == nullptr) {
            return false;
        }
        if (message.id == msg::KeyPressed.id && event->key.code == sf::Keyboard::Escape) {
            paused = false;
            return true;
        }
        // Falls through to return false, so the play screen behind sees the same press that closed
        // the page and must not take it for a new pause.
        if (message.id == msg::ButtonPressed.id && event->joystickButton.button == 7) {
            paused = false;
        }
        return false;
    }
    bool paused = false;
};

// The expected results fit a latch that a pausing Start sets and the next Start to reach the
// screen clears without pausing. After Start then Escape, the menu has consumed the Escape and the
// latch is still set, so the next Start only clears it and the one after pauses. After an Escape
// pause the latch is clear, so Start closes the page and the screen pauses again at once.
TEST(PlayPauseLatch, ControllerAndEscapePausesFollowTheLatch) {
    ManualTime time;
    FakeInput input;
    enum Press { Escape, Start, A };
    struct Case {
        const char* name;
        std::vector<std::pair<Press, bool>> pressesAndPausedAfter;
    };
    const std::vector<Case> cases = {
        {"start pauses, start resumes, start pauses again",
         {{Start, true}, {Start, false}, {Start, true}}},
        {"escape pause and resume leave the latch clear",
         {{Escape, true}, {Escape, false}, {Start, true}}},
        {"start pause resumed by escape keeps the latch",
         {{Start, true}, {Escape, false}, {Start, false}, {Start, true}}},
        {"escape pause resumed by start is paused again by that press",
         {{Escape, true}, {Start, true}, {Start, false}}},
        {"button A clears the latch", {{Start, true}, {Escape, false}, {A, false}, {Start, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBus bus;
        PausePage menu;
        // Added before the play screen is built, so the menu gets each press first and can keep an
        // Escape from reaching the screen.
        bus.addReceiver(&menu);
        StateManager states;
        GameState play(&states, &bus, 1280.f, 720.f);
        // This screen is not handed to the state manager, so it is made active by hand in place of
        // `switchTo`.
        play.active = true;
        int press = 0;
        for (const auto& [which, pausedAfter] : c.pressesAndPausedAfter) {
            Message message(which == Escape ? msg::KeyPressed : msg::ButtonPressed);
            message.setParam(param::Event, which == Escape
                                               ? testevents::keyEvent(sf::Keyboard::Escape)
                                               : testevents::buttonEvent(which == Start ? 7 : 0));
            bus.send(message);
            EXPECT_EQ(menu.paused, pausedAfter) << "after press " << press;
            ++press;
        }
        // The fixture's `TearDown` does this for the other tests; here every case builds a screen
        // of its own, so it is done per case.
        clearTexts();
    }
}

TEST_F(PlayFixture, AReplacedPlayScreenTakesItsShipOffTheBus) {
    // Counted while one screen exists. The replacement is built before the old one goes, so the
    // count matches again only if the old screen's receivers have left the bus.
    const std::size_t onBus = bus.receiverCount();
    auto fresh = std::make_unique<GameState>(&states, &bus, 1280.f, 720.f);
    GameState* const replacement = fresh.get();
    states.addState("game", std::move(fresh));
    // Adding under the same name destroys the old screen, and the fixture's helpers all go through
    // this pointer, so it must be moved to the new one before they are used.
    play = replacement;
    EXPECT_EQ(bus.receiverCount(), onBus);

    // The old screen and its ship are gone: the messages reach the new ones only.
    startPlaying();
    Message bullet(msg::CreateBullet);
    fillBulletRequest(bullet, BulletType::PlayerBullet, 90.f);
    send(bullet);
    EXPECT_EQ(play->bullets.size(), 1u);
    EXPECT_EQ(shell.named(msg::CreateBullet.id).size(), 1u);
}
