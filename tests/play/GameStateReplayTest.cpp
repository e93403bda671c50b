/*
 * Plays whole games through GameState and checks what the steps leave behind. The replay runs one
 * scripted game twice from the same seed, takes a Snapshot after each update and demands that both
 * records agree. For that, chance, time and input must all repeat: the seed is set before the game
 * is built, the clock is moved by hand, and the script looks only at the step index and the game's
 * own state. The second test walks one game from the first orb to a restart, each stage starting
 * from what the last one left.
 */
#include "PlayFixture.hpp"

#include <cmath>
#include <functional>
#include <vector>

namespace {
// What a step leaves behind, summed up enough to notice any divergence.
struct Snapshot {
    sf::Vector2f ship;
    float health = 0.f;
    int form = 0;
    int invulnerable = 0;
    // Filled by snapshotOf with bullets at 0 and enemies at 1; the replay test reads those two
    // back by index.
    std::vector<std::size_t> sizes;
    sf::Vector2f enemies;
    float enemyHealth = 0.f;
    sf::Vector2f bullets;
    sf::Vector2f particles;
    sf::Vector2f shards;
    sf::Vector2f view;
    int waveTimer = 0;
    int orbTimer = 0;
    int shakeSteps = 0;
    bool gameOver = false;

    // Floats are compared exactly, since a replay must repeat the arithmetic to the last bit. A
    // new field counts only once it is filled in snapshotOf and compared here.
    bool operator==(const Snapshot& o) const {
        return ship == o.ship && health == o.health && form == o.form &&
               invulnerable == o.invulnerable && sizes == o.sizes && enemies == o.enemies &&
               enemyHealth == o.enemyHealth && bullets == o.bullets && particles == o.particles &&
               shards == o.shards && view == o.view && waveTimer == o.waveTimer &&
               orbTimer == o.orbTimer && shakeSteps == o.shakeSteps && gameOver == o.gameOver;
    }
};

template <typename List> sf::Vector2f sumOfPositions(const List& list) {
    sf::Vector2f sum;
    for (const auto& element : list) {
        sum += element.position;
    }
    return sum;
}

Snapshot snapshotOf(const GameState& play) {
    Snapshot s;
    s.ship = play.player.position;
    s.health = play.player.health;
    s.form = play.player.form;
    s.invulnerable = play.player.invulnerableSteps;
    s.sizes = {play.bullets.size(),   play.enemies.size(),     play.particles.size(),
               play.shiftOrbs.size(), play.shiftShards.size(), play.spawnMarkers.size()};
    s.enemies = sumOfPositions(play.enemies);
    for (const Enemy& enemy : play.enemies) {
        s.enemyHealth += enemy.health;
    }
    s.bullets = sumOfPositions(play.bullets);
    s.particles = sumOfPositions(play.particles);
    s.shards = sumOfPositions(play.shiftShards);
    s.view = play.view.getCenter();
    s.waveTimer = play.waveTimer;
    s.orbTimer = play.orbTimer;
    s.shakeSteps = play.shakeSteps;
    s.gameOver = play.gameOver;
    return s;
}

// The player's hands: up to the orb, then circling the arena while firing all around, later
// with a controller, and a restart whenever a game ends.
void playScript(int stepIndex, FakeInput& input, GameState& play) {
    using K = sf::Keyboard;
    // Each step states its held keys from scratch, so none stays down from the step before.
    input.releaseAll();
    if (stepIndex < 40) {
        input.press(K::W);
        return;
    }
    const K::Key moves[] = {K::D, K::S, K::A, K::W};
    const K::Key aims[] = {K::Up, K::Right, K::Down, K::Left};
    // Moves change every 50 steps and aims every 30, so the pairs shift against each other and
    // repeat only after 600 steps. Step 100 gives moves[2] and aims[3]: flying left while firing
    // left.
    input.press(moves[(stepIndex / 50) % 4]);
    input.press(aims[(stepIndex / 30) % 4]);
    if (stepIndex >= 1500) {
        input.connect();
        // The remainder less 100 sweeps each axis through -100 to 99 at its own pace: at step 1500
        // all four are 0, at step 1501 they are 7, 13, 3 and 11.
        input.setAxis(sf::Joystick::X, static_cast<float>((stepIndex * 7) % 200 - 100));
        input.setAxis(sf::Joystick::Y, static_cast<float>((stepIndex * 13) % 200 - 100));
        input.setAxis(Input::RightStickHorizontal, static_cast<float>((stepIndex * 3) % 200 - 100));
        input.setAxis(Input::RightStickVertical, static_cast<float>((stepIndex * 11) % 200 - 100));
    }
    if (play.gameOver && play.gameOverSteps >= 120) {
        Message space(msg::KeyPressed);
        space.setParam(param::Event, testevents::keyEvent(K::Space));
        play.bus->send(space);
    }
}

std::vector<Snapshot> replay(unsigned seed, int steps) {
    ManualTime time;
    FakeInput input;
    // Seeded before the GameState exists, so draws made while it is built repeat as well.
    std::srand(seed);
    MessageBus bus;
    StateManager states;
    GameState play(&states, &bus, 1280.f, 720.f);
    play.active = true;
    Message start(msg::PlayGame);
    bus.send(start);

    std::vector<Snapshot> world;
    for (int i = 0; i < steps; ++i) {
        playScript(i, input, play);
        // Input and clock are set before the update that reads them; the snapshot then records
        // that update's result.
        time.advance(playtest::Step);
        play.update();
        world.push_back(snapshotOf(play));
    }
    clearTexts();
    return world;
}
} // namespace

TEST(PlayReplay, TheSameSeedAndInputGiveTheSameWorldStepForStep) {
    constexpr int Steps = 3000;
    const std::vector<Snapshot> first = replay(2024, Steps);
    const std::vector<Snapshot> second = replay(2024, Steps);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Only the first difference is reported, as the steps after it would mostly differ too.
        if (!(first[i] == second[i])) {
            ADD_FAILURE() << "the worlds part at step " << i;
            break;
        }
    }

    // The script really played: waves came, shots flew and the ship was hurt.
    std::size_t mostEnemies = 0;
    std::size_t mostBullets = 0;
    float lowestHealth = 200.f;
    for (const Snapshot& s : first) {
        mostEnemies = std::max(mostEnemies, s.sizes[1]);
        mostBullets = std::max(mostBullets, s.sizes[0]);
        lowestHealth = std::min(lowestHealth, s.health);
    }
    // Two worlds in which nothing happened would also match, so these checks keep the comparison
    // from passing on an idle game.
    EXPECT_GT(mostEnemies, 0u);
    EXPECT_GT(mostBullets, 3u);
    EXPECT_LT(lowestHealth, 200.f);
}

TEST_F(PlayFixture, AWholeGameFromTheFirstOrbToARestart) {
    startPlaying();
    // Checks the condition after each step, so at least one step runs even if it already holds;
    // false means the limit ran out.
    const auto stepUntil = [this](
                               const std::function<bool()>& done, int limit,
                               const std::function<void()>& each = [] {}) {
        for (int i = 0; i < limit; ++i) {
            each();
            step();
            if (done()) {
                return true;
            }
        }
        return false;
    };

    // Up to the orb: the form shifts and the first wave is announced at once.
    const int firstForm = play->player.form;
    input.press(sf::Keyboard::W);
    ASSERT_TRUE(stepUntil([this] { return play->started; }, 60));
    input.release(sf::Keyboard::W);
    EXPECT_NE(play->player.form, firstForm);
    EXPECT_EQ(play->previousForm, firstForm);
    EXPECT_EQ(play->shiftShards.size(), 32u);
    // One to four markers, as the C library's rand() draws them.
    EXPECT_FALSE(play->spawnMarkers.empty());

    // The returning shards heal a wounded ship.
    play->player.health = 150.f;
    // The ceiling of 182 below is 150 plus 32, at most one point of health for each of the 32
    // shards.
    ASSERT_TRUE(stepUntil([this] { return play->shiftShards.empty(); }, 300));
    EXPECT_GT(play->player.health, 150.f);
    EXPECT_LE(play->player.health, 182.f);

    // The markers turn into enemies; the right stick hunts the first one until one dies.
    ASSERT_TRUE(stepUntil([this] { return !play->enemies.empty(); }, 120));
    input.connect();
    const auto aimAtFirstEnemy = [this] {
        // The hunt is about hits, not survival.
        play->player.health = 200.f;
        if (play->enemies.empty()) {
            input.setAxis(Input::RightStickHorizontal, 0.f);
            input.setAxis(Input::RightStickVertical, 0.f);
            return;
        }
        const sf::Vector2f offset = play->enemies[0].position - play->player.position;
        // The floor of 1 avoids dividing by zero when the ship sits on the enemy. An offset of
        // (30, 40) has length 50 and sets the stick to (60, 80).
        const float length = std::max(1.f, std::hypot(offset.x, offset.y));
        input.setAxis(Input::RightStickHorizontal, offset.x / length * 100.f);
        input.setAxis(Input::RightStickVertical, offset.y / length * 100.f);
    };
    // A killed enemy stays in the list, flagged, until the next step removes it, so a look after
    // each step cannot miss it.
    const auto anEnemyDied = [this] {
        for (const Enemy& enemy : play->enemies) {
            if (enemy.dead) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(stepUntil(anEnemyDied, 1500, aimAtFirstEnemy));
    EXPECT_GE(play->particles.size(), 64u) << "the kill burst into debris";
    input.connect(false);

    // An enemy bullet finishes an exposed ship.
    exposeShip();
    // With the ship at rest and the other bullets and enemies gone, only the bullet placed on the
    // ship can hurt it.
    play->player.velocity = sf::Vector2f();
    play->player.health = 20.f;
    play->enemies.clear();
    play->bullets.clear();
    play->bullets.emplace_back(BulletType::EnemyBullet, play->player.position, 0.f, 10.f, false);
    step();
    ASSERT_TRUE(play->gameOver);
    EXPECT_EQ(play->player.health, 0.f);

    step(280);
    EXPECT_EQ(play->gameOverOverlay.getFillColor().a, 180);
    EXPECT_FLOAT_EQ(getText(GameState::PressText).getPosition().y, 540.f);

    Message space(msg::KeyPressed);
    space.setParam(param::Event, testevents::keyEvent(sf::Keyboard::Space));
    send(space);
    EXPECT_FALSE(play->gameOver);
    EXPECT_FALSE(play->started);
    EXPECT_EQ(play->player.health, 200.f);
    EXPECT_EQ(play->shiftOrbs.size(), 1u);
    EXPECT_TRUE(play->spawnMarkers.empty());
    step();
    EXPECT_EQ(getText(GameState::TimerText).getString().toAnsiString(), "0");
}
