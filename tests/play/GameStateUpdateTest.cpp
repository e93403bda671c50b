/*
 * Drives a GameState one step at a time and checks the rules each step follows: layout, timers,
 * wave rolls, removal, markers, the game over animation and the view's shake. The tests write the
 * game's fields directly to set up a case, step, and read the fields, shapes and named texts back.
 * Where chance decides, they seed std::rand and either repeat the same draws in the expected order
 * or sample many rolls. The step counts are exact and add up within a test, so an extra step early
 * on shifts each later expectation.
 */
#include "PlayFixture.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <array>
#include <map>
#include <vector>

namespace {
std::string timerText() {
    return getText(GameState::TimerText).getString().toAnsiString();
}
} // namespace

TEST_F(PlayFixture, NewGameLaysOutTheArenaAndKeepsWhatCarriesOver) {
    EXPECT_FALSE(play->active);
    EXPECT_EQ(play->previousForm, Form::Square);
    EXPECT_EQ(play->shakeStrength, 5);
    EXPECT_TRUE(play->lastWaveEmpty);
    EXPECT_FALSE(play->pauseLatch);

    // These values differ from the ones a fresh game was just seen to have, so a reset of any of
    // them would show. The first five must outlive the new game; gameOver and the lists must not.
    play->shakeSteps = 9;
    play->shakeStrength = 11;
    play->previousForm = Form::Hexagon;
    play->lastWaveEmpty = false;
    play->pauseLatch = true;
    play->gameOver = true;
    // What the last game left in the arena.
    play->bullets.emplace_back(BulletType::PlayerBullet, sf::Vector2f(), 0.f, 5.f, false);
    play->enemies.emplace_back(sf::Vector2f(100.f, 100.f), EnemyKind::Square);
    play->particles.emplace_back(sf::Vector2f(100.f, 100.f), ParticleType::Debris);
    play->shiftShards.emplace_back(sf::Vector2f(100.f, 100.f));
    play->spawnMarkers.emplace_back(sf::Vector2f(100.f, 100.f), EnemyKind::Circle);
    play->view.setCenter(10.f, 10.f);
    startPlaying();

    EXPECT_EQ(play->shakeSteps, 9);
    EXPECT_EQ(play->shakeStrength, 11);
    EXPECT_EQ(play->previousForm, Form::Hexagon);
    EXPECT_FALSE(play->lastWaveEmpty);
    EXPECT_TRUE(play->pauseLatch);

    EXPECT_FALSE(play->gameOver);
    EXPECT_FALSE(play->started);
    // Both timers start too high to run out by themselves in these tests: even at two counts a
    // step in an empty arena, the wave timer lasts 50000 steps.
    EXPECT_EQ(play->waveTimer, 100000);
    EXPECT_EQ(play->orbTimer, 40000);
    EXPECT_TRUE(play->bullets.empty());
    EXPECT_TRUE(play->enemies.empty());
    EXPECT_TRUE(play->particles.empty());
    EXPECT_TRUE(play->shiftShards.empty());
    EXPECT_TRUE(play->spawnMarkers.empty());
    ASSERT_EQ(play->shiftOrbs.size(), 1u);
    // The orb lies straight above the ship, 240 up, so holding the up key alone reaches it.
    EXPECT_EQ(play->shiftOrbs[0].position, sf::Vector2f(640.f, 240.f));
    EXPECT_EQ(play->player.position, sf::Vector2f(640.f, 480.f));
    EXPECT_EQ(play->view.getCenter(), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(play->view.getSize(), sf::Vector2f(1280.f, 720.f));

    struct TextCase {
        const char* name;
        const char* string;
        unsigned size;
        sf::Vector2f position;
    };
    // A y of 2000 is far below the 720 high view, so the two game over texts exist from the start
    // but wait out of sight.
    for (const TextCase& t :
         {TextCase{GameState::TimerText, "00:00", 16, {640.f, 72.f}},
          TextCase{GameState::GameOverText, "Game Over!", 64, {640.f, 2000.f}},
          TextCase{GameState::PressText, "Press the A button to try again", 28, {640.f, 2000.f}}}) {
        SCOPED_TRACE(t.name);
        ASSERT_TRUE(hasText(t.name));
        const sf::Text text = getText(t.name);
        EXPECT_EQ(text.getString().toAnsiString(), t.string);
        EXPECT_EQ(text.getCharacterSize(), t.size);
        EXPECT_EQ(text.getPosition(), t.position);
        EXPECT_EQ(text.getFillColor(), sf::Color(220, 220, 220));
    }
    EXPECT_EQ(play->gameOverOverlay.getSize(), sf::Vector2f(1280.f, 720.f));
    EXPECT_EQ(play->gameOverOverlay.getFillColor(), sf::Color(25, 28, 37, 0));
}

TEST_F(PlayFixture, HealthBarsStartFullThenGrowInFromEmpty) {
    startPlaying();
    // The bars take three quarters of the width, 960 of 1280, which leaves 160 on either side.
    // They keep this full size until the first step starts their growth.
    for (const sf::RectangleShape* bar :
         {&play->healthFrame, &play->healthFill, &play->healthTrail}) {
        EXPECT_EQ(bar->getSize(), sf::Vector2f(960.f, 18.f));
        EXPECT_EQ(bar->getPosition(), sf::Vector2f(160.f, 32.f));
    }
    EXPECT_EQ(play->healthFrame.getOutlineThickness(), 3.f);
    EXPECT_EQ(play->healthFrame.getOutlineColor(), sf::Color(160, 160, 160));
    EXPECT_EQ(play->healthFill.getFillColor(), sf::Color(220, 220, 220));
    EXPECT_EQ(play->healthTrail.getFillColor(), sf::Color(220, 20, 20));

    step();
    EXPECT_GT(play->healthTrail.getSize().x, 0.f);
    EXPECT_LT(play->healthTrail.getSize().x, 100.f);
    EXPECT_LT(play->healthFill.getSize().x, 10.f);
    // This makes 49 steps in all, one short of the red bar's 50. The light bar takes twice as
    // long: still short after 99 steps, full after 100.
    step(48);
    EXPECT_LT(play->healthTrail.getSize().x, 960.f);
    step();
    EXPECT_EQ(play->healthTrail.getSize().x, 960.f) << "the red bar is full after 50 steps";
    step(49);
    EXPECT_LT(play->healthFill.getSize().x, 960.f);
    step();
    EXPECT_EQ(play->healthFill.getSize(), sf::Vector2f(960.f, 18.f));
}

TEST_F(PlayFixture, WaveTimerRunsDoubleInAnEmptyArenaAndSpawnsBelowOne) {
    startPlaying();
    play->waveTimer = 10;
    step();
    // An empty arena takes 2 off each step, from 10 to 8; with one enemy present it is 1, from 8
    // to 7.
    EXPECT_EQ(play->waveTimer, 8);
    play->enemies.emplace_back(sf::Vector2f(20.f, 20.f), EnemyKind::Square);
    step();
    EXPECT_EQ(play->waveTimer, 7);

    play->enemies.clear();
    // The timer is tested before it is counted down: 1 is not yet below 1, so this step only takes
    // it to -1 and the next one rolls the wave.
    play->waveTimer = 1;
    step();
    EXPECT_EQ(play->waveTimer, -1);
    EXPECT_TRUE(play->spawnMarkers.empty());
    step();
    EXPECT_FALSE(play->spawnMarkers.empty()) << "the first roll of a run is never empty";
    // 150 is the shortest wait that follows a wave with at least one marker.
    EXPECT_GE(play->waveTimer, 150);
}

TEST_F(PlayFixture, OrbTimerStandsStillWhileTwoOrbsLie) {
    startPlaying();
    play->orbTimer = 50;
    play->shiftOrbs.emplace_back(sf::Vector2f(100.f, 100.f));
    step(3);
    EXPECT_EQ(play->orbTimer, 50);
    play->shiftOrbs.pop_back();
    step(3);
    EXPECT_EQ(play->orbTimer, 47);

    // The next orb's wait is drawn first, then its place.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Back to the first orb alone, since the timer stands still at two and the last seed added
        // one.
        while (play->shiftOrbs.size() > 1) {
            play->shiftOrbs.pop_back();
        }
        play->orbTimer = 0;
        std::srand(seed);
        // Repeats the draws the step should make: a wait of 600 to 1200 steps, then a place at
        // least 10 inside the 1280 by 720 arena.
        const int wait = std::rand() % 601 + 600;
        const float x = static_cast<float>(std::rand() % 1261 + 10);
        const float y = static_cast<float>(std::rand() % 701 + 10);
        // The three draws above moved the generator on, so it is seeded again. The match then also
        // requires that nothing else in the step draws before the orb does.
        std::srand(seed);
        step();
        ASSERT_EQ(play->shiftOrbs.size(), 2u);
        // The full wait is still there, so the step that draws it does not count it down.
        EXPECT_EQ(play->orbTimer, wait);
        EXPECT_EQ(play->shiftOrbs[1].position, sf::Vector2f(x, y));
    }
}

TEST_F(PlayFixture, WaveRollDrawsItsNumbersInOrder) {
    constexpr std::array<int, 3> kindByDraw{EnemyKind::Circle, EnemyKind::Square,
                                            EnemyKind::Triangle};
    std::map<int, int> sizesSeen;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        for (const bool lastEmpty : {true, false}) {
            std::srand(seed);
            // Twenty are enough: the longest roll uses a size, a second size, three draws for each
            // of four markers and two for the wait, 16 in all.
            std::vector<int> draws(20);
            for (int& draw : draws) {
                draw = std::rand();
            }
            std::size_t next = 0;
            int size = draws[next++] % 5;
            bool emptyAfter = false;
            if (size == 0) {
                if (lastEmpty) {
                    // A second roll after an empty wave gives 2, 3 or 4, so it can be neither
                    // empty nor a single marker.
                    size = draws[next++] % 3 + 2;
                } else {
                    emptyAfter = true;
                }
            }
            std::vector<std::pair<sf::Vector2f, int>> markers;
            for (int i = 0; i < size; ++i) {
                // Each marker takes x, y and kind in turn before the next one starts; swapping any
                // two would give other markers from the same seed.
                const float x = static_cast<float>(draws[next++] % 1261 + 10);
                const float y = static_cast<float>(draws[next++] % 701 + 10);
                markers.push_back(
                    {{x, y}, kindByDraw[static_cast<std::size_t>(draws[next++] % 3)]});
            }
            const int t = draws[next++] % 201 + 200;
            // Indexed by wave size. With t = 301 an empty wave waits 150, halved and rounded down,
            // a pair 301, and three or four 321. A single marker uses a further draw of 150 to 300
            // instead, though t has been drawn by then as well.
            const int timers[] = {t / 2, draws[next] % 151 + 150, t, t + 20, t + 20};

            std::srand(seed);
            play->spawnMarkers.clear();
            // Set by hand for each roll, so both branches of a size of 0 are tried from the same
            // seed.
            play->lastWaveEmpty = lastEmpty;
            play->spawnWave();
            ASSERT_EQ(play->spawnMarkers.size(), markers.size());
            for (std::size_t i = 0; i < markers.size(); ++i) {
                EXPECT_EQ(play->spawnMarkers[i].position, markers[i].first);
                EXPECT_EQ(play->spawnMarkers[i].kind, markers[i].second);
                EXPECT_EQ(play->spawnMarkers[i].radius, 100.f);
            }
            EXPECT_EQ(play->waveTimer, timers[size]);
            EXPECT_EQ(play->lastWaveEmpty, emptyAfter);
            ++sizesSeen[size];
        }
    }
    EXPECT_EQ(sizesSeen.size(), 5u) << "every wave size was rolled";
}

TEST_F(PlayFixture, NoTwoEmptyWavesInARowAndTheWaitFitsTheWave) {
    struct Range {
        int low;
        int high;
    };
    // The bounds follow from a t of 200 to 400: halved for an empty wave, plain for two, plus 20
    // for three or four. A single marker has its own range.
    const std::map<std::size_t, Range> waitBySize = {
        {0, {100, 200}}, {1, {150, 300}}, {2, {200, 400}}, {3, {220, 420}}, {4, {220, 420}}};
    std::srand(7);
    play->lastWaveEmpty = true;
    std::size_t previous = 1;
    std::map<std::size_t, int> seen;
    // Here the game carries lastWaveEmpty from one wave to the next by itself, which is what keeps
    // two empty waves apart.
    for (int wave = 0; wave < 3000; ++wave) {
        play->spawnMarkers.clear();
        play->spawnWave();
        const std::size_t size = play->spawnMarkers.size();
        // Stops the test before waitBySize.at would throw on a size it does not hold.
        ASSERT_LE(size, 4u);
        EXPECT_FALSE(size == 0 && previous == 0) << "wave " << wave;
        EXPECT_GE(play->waveTimer, waitBySize.at(size).low);
        EXPECT_LE(play->waveTimer, waitBySize.at(size).high);
        ++seen[size];
        previous = size;
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(PlayFixture, ElementsFlaggedByCollisionsStayForOneMoreDrawAndUpdate) {
    startPlaying();
    exposeShip();
    play->shiftOrbs.clear();
    const sf::Vector2f triangleAt(200.f, 200.f);
    play->enemies.emplace_back(triangleAt, EnemyKind::Triangle);
    play->enemies[0].health = 2.f;
    // Both bullets reach their targets with this step's move: 16 up and 7 up.
    play->bullets.emplace_back(BulletType::PlayerBullet, triangleAt + sf::Vector2f(0.f, 16.f), 0.f,
                               5.f, false);
    play->bullets.emplace_back(BulletType::EnemyBullet,
                               play->player.position + sf::Vector2f(0.f, 7.f), 0.f, 10.f, false);
    // The enemy bullet's update after the hit drops a trail puff.
    play->bullets[1].trailTimer = play->bullets[1].trailInterval - 1;
    // The hits are found after this step's removal has passed, so the flagged elements remain. The
    // next step updates them once more and only then removes them.
    step();
    ASSERT_EQ(play->enemies.size(), 1u) << "the dead enemy is still there to be drawn";
    EXPECT_TRUE(play->enemies[0].dead);
    ASSERT_EQ(play->bullets.size(), 2u) << "so are the bullets that hit";
    EXPECT_TRUE(play->bullets[0].dead && play->bullets[1].dead);

    // The dead triangle's clock is due: its last update still fires a volley.
    time.advance(3.f);
    const std::size_t particlesBefore = play->particles.size();
    step();
    EXPECT_TRUE(play->enemies.empty());
    ASSERT_EQ(play->bullets.size(), 3u) << "both hit bullets gone, the volley's three new";
    // The three share one position because none has moved yet. The allowance of 2 is for the
    // triangle, whose own last update may shift it before it fires.
    for (const Bullet& bullet : play->bullets) {
        EXPECT_EQ(bullet.type, BulletType::EnemyBullet);
        EXPECT_EQ(bullet.position, play->bullets[0].position) << "not updated before next step";
        EXPECT_NEAR(bullet.position.x, triangleAt.x, 2.f);
        EXPECT_NEAR(bullet.position.y, triangleAt.y, 2.f);
    }
    EXPECT_EQ(play->particles.size(), particlesBefore + 1) << "the hit bullet moved once more";
}

TEST_F(PlayFixture, ParticlesFadeOverTheirLifetimeAndGoAfterIt) {
    startPlaying();
    Message puff(msg::CreateParticle);
    puff.setParam(param::Position, sf::Vector2f(100.f, 100.f));
    send(puff);
    const sf::Vector2f velocity = play->particles[0].velocity;
    step();
    ASSERT_EQ(play->particles.size(), 1u);
    // After one of its 45 steps the alpha is 176, which fits an even fade from 180: 180 × 44 / 45
    // = 176.
    EXPECT_EQ(play->particles[0].shape.getFillColor(), sf::Color(220, 220, 220, 176));
    EXPECT_EQ(play->particles[0].shape.getPosition(), sf::Vector2f(100.f, 100.f) + velocity);
    // That is 45 steps: the particle is fully transparent but still in the list, and the 46th step
    // removes it.
    step(44);
    ASSERT_EQ(play->particles.size(), 1u);
    EXPECT_EQ(play->particles[0].shape.getFillColor().a, 0);
    step();
    EXPECT_TRUE(play->particles.empty());
}

TEST_F(PlayFixture, SpawnMarkerShrinksThenBecomesItsEnemyInItsSixtyFirstStep) {
    startPlaying();
    play->spawnMarkers.emplace_back(sf::Vector2f(100.f, 120.f), EnemyKind::Square);
    step(30);
    // Halfway through its 60 steps the radius has covered 49/64 of the way from 100 to 20, the
    // value of a bounce-out curve at one half: 100 - 61.25 = 38.75. The origin must follow the
    // radius, or the circle would drift off its centre.
    EXPECT_FLOAT_EQ(play->spawnMarkers[0].radius, 38.75f);
    EXPECT_FLOAT_EQ(play->spawnMarkers[0].shape.getRadius(), 38.75f);
    EXPECT_FLOAT_EQ(play->spawnMarkers[0].shape.getOrigin().x, 38.75f);
    step(30);
    ASSERT_EQ(play->spawnMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(play->spawnMarkers[0].radius, 20.f);
    EXPECT_TRUE(play->enemies.empty());
    step();
    EXPECT_TRUE(play->spawnMarkers.empty());
    ASSERT_EQ(play->enemies.size(), 1u);
    // The exact position also requires that the new enemy does not move in the step that creates
    // it.
    EXPECT_EQ(play->enemies[0].position, sf::Vector2f(100.f, 120.f));
    EXPECT_EQ(play->enemies[0].kind, EnemyKind::Square);
    EXPECT_EQ(play->enemies[0].health, 18.f);
}

TEST_F(PlayFixture, OrbsInTheArenaTurnAndChangeCornersEveryStep) {
    startPlaying();
    // A lone orb updated once per step serves as the measure: the arena's orb must match it, so it
    // gets exactly one update a step.
    ShiftOrb alone(play->shiftOrbs[0].position);
    // Long enough for the corners to change once.
    for (int i = 0; i < 11; ++i) {
        step();
        alone.update();
    }
    ASSERT_EQ(play->shiftOrbs.size(), 1u);
    const sf::CircleShape& shape = play->shiftOrbs[0].shape;
    EXPECT_EQ(shape.getRotation(), alone.shape.getRotation());
    EXPECT_EQ(shape.getPointCount(), alone.shape.getPointCount());
    // Shows that the corners really changed; otherwise the match above could be between two
    // untouched orbs.
    EXPECT_NE(shape.getPointCount(), ShiftOrb(sf::Vector2f()).shape.getPointCount());
}

TEST_F(PlayFixture, TimerTextShowsWholeSecondsSinceTheNewGame) {
    startPlaying();
    EXPECT_EQ(timerText(), "00:00");
    // The first step replaces the laid out "00:00" with a plain count of seconds, cut to a whole
    // number and never split into minutes.
    step();
    EXPECT_EQ(timerText(), "0");
    time.advance(1.f);
    step();
    EXPECT_EQ(timerText(), "1");
    time.advance(59.f);
    step();
    EXPECT_EQ(timerText(), "60");
    // Paused minutes still count: the clock runs on while the menu is shown.
    time.advance(600.f);
    step();
    EXPECT_EQ(timerText(), "660");
}

TEST_F(PlayFixture, GameOverFreezesTheWorldWhileItsAnimationPlays) {
    startPlaying();
    exposeShip();
    play->player.health = 0.f;
    play->shakeSteps = 50;
    // Stopped first, so that a playing sound can only have been started by the step below. Without
    // the sound the check is skipped.
    if (sf::Sound* sound = getSound(asset::SoundGameOver)) {
        sound->stop();
    }
    step();
    ASSERT_TRUE(play->gameOver);
    if (sf::Sound* sound = getSound(asset::SoundGameOver)) {
        EXPECT_EQ(sound->getStatus(), sf::Sound::Playing);
    }
    // The timer keeps its last value and the bars glide on to their targets.
    play->healthFillTween = Tween{EaseKind::Linear, 0.f, 960.f, -960.f, 10.f};
    play->bullets.emplace_back(BulletType::PlayerBullet, sf::Vector2f(500.f, 500.f), 0.f, 5.f,
                               false);
    play->spawnMarkers.emplace_back(sf::Vector2f(50.f, 50.f), EnemyKind::Circle);
    // Each of these would show if the world still ran: a timer at 0 would roll a wave, the held
    // key would move the ship, and five more seconds would change the timer text.
    play->waveTimer = 0;
    input.press(sf::Keyboard::D);
    time.advance(5.f);

    const sf::Vector2f ship = play->player.position;
    step(10);
    EXPECT_EQ(play->player.position, ship);
    EXPECT_EQ(play->bullets[0].position, sf::Vector2f(500.f, 500.f));
    EXPECT_EQ(play->spawnMarkers[0].radius, 100.f);
    EXPECT_EQ(play->waveTimer, 0);
    EXPECT_EQ(timerText(), "0");
    EXPECT_EQ(play->healthFill.getSize().x, 0.f);
    // The shake is not frozen: 50 less the step that ended the game and these 10 leaves 39.
    EXPECT_EQ(play->shakeSteps, 39);

    // The step that ended the game is not counted, so 10 and 89 make 99.
    step(89);
    EXPECT_EQ(play->gameOverSteps, 99);
    EXPECT_EQ(getText(GameState::PressText).getPosition().y, 2000.f) << "press waits 99 steps";
    // The rise spans 1620, from 1800 and not from the waiting place at 2000: 1800 - 1620 × 1023 /
    // 1024 is about 181.58.
    step();
    // "Game Over!" has risen to 180 (the rising curve ends 1/1024 of the way short).
    EXPECT_FLOAT_EQ(getText(GameState::GameOverText).getPosition().y, 180.f + 1620.f / 1024.f);
    EXPECT_LT(getText(GameState::PressText).getPosition().y, 0.f) << "and drops in from above";
    step(80);
    EXPECT_EQ(play->gameOverOverlay.getFillColor(), sf::Color(25, 28, 37, 180));
    step(100);
    EXPECT_FLOAT_EQ(getText(GameState::PressText).getPosition().y, 540.f);

    // The next game over waits its 100 steps again.
    Message space(msg::KeyPressed);
    space.setParam(param::Event, testevents::keyEvent(sf::Keyboard::Space));
    send(space);
    ASSERT_FALSE(play->gameOver);
    play->player.health = 0.f;
    // The first of these steps ends the game and the other 99 are counted, so the text moves only
    // with the next one. A count left over from the last game would move it sooner.
    step(100);
    EXPECT_EQ(getText(GameState::PressText).getPosition().y, 2000.f);
    step();
    EXPECT_NE(getText(GameState::PressText).getPosition().y, 2000.f);
}

TEST_F(PlayFixture, ShakeOffsetsTheViewWithinItsSpanThenRecentres) {
    startPlaying();
    struct Case {
        int strength;
        float low;
        float high;
    };
    // The strength counts down before it is used and rests at 0 between hits: 0 and 1 shake as
    // 0, 41 as 40.
    for (const Case& c : {Case{0, -3.7f, 3.8f}, Case{1, -3.7f, 3.8f}, Case{41, -7.7f, 7.8f}}) {
        SCOPED_TRACE(c.strength);
        sf::Vector2f lowest;
        sf::Vector2f highest;
        for (unsigned seed = 1; seed <= 1000; ++seed) {
            std::srand(seed);
            play->shakeStrength = c.strength;
            // The last step of a shake only recentres the view, so 2 is the least that gives one
            // shaken step. Both fields are set for each seed because the step uses them up.
            play->shakeSteps = 2;
            step();
            const sf::Vector2f offset = play->view.getCenter() - sf::Vector2f(640.f, 360.f);
            lowest = sf::Vector2f(std::min(lowest.x, offset.x), std::min(lowest.y, offset.y));
            highest = sf::Vector2f(std::max(highest.x, offset.x), std::max(highest.y, offset.y));
        }
        // Across and down alike, the offsets reach both ends of the span and no further (the
        // view's centre keeps them to within a float's step at 640).
        constexpr float CentreStep = 1e-4f;
        EXPECT_NEAR(lowest.x, c.low, CentreStep);
        EXPECT_NEAR(lowest.y, c.low, CentreStep);
        EXPECT_NEAR(highest.x, c.high, CentreStep);
        EXPECT_NEAR(highest.y, c.high, CentreStep);
    }

    // A shake of 7 steps: 6 shaken, then back to the centre.
    play->shakeStrength = 0;
    Message shake(msg::ScreenShake);
    shake.setParam(param::Time, 7);
    send(shake);
    for (int i = 0; i < 6; ++i) {
        step();
        EXPECT_EQ(play->shakeSteps, 6 - i);
    }
    // The seventh step brings the count to 0 and must put the view back exactly, with no offset
    // left over.
    step();
    EXPECT_EQ(play->shakeSteps, 0);
    EXPECT_EQ(play->view.getCenter(), sf::Vector2f(640.f, 360.f));
}
