/*
 * Checks when bullets, enemies, orbs and shards count as touching, and what each touch does to
 * health, shield, form, sound, shake and timers. The tests place objects straight into the lists
 * of a running game, make one collision pass with handleCollisions() or a whole step with step(),
 * then read the flags and numbers left behind. Health, form and invulnerability outlive a pass, so
 * table rows that depend on them set them again first. Form rolls draw on rand(), so tests that
 * need a certain form seed it just before the pass.
 */
#include "PlayFixture.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// The first seed whose first form roll gives `form`.
unsigned seedRolling(int form) {
    // The search has no upper end, so `form` must be one that Form::roll() can return, or this
    // never finishes.
    for (unsigned seed = 1;; ++seed) {
        // The trial roll uses up the first number of the winning seed. Callers therefore pass the
        // returned seed to std::srand again, so that the next roll in the game is the one found
        // here.
        std::srand(seed);
        if (Form::roll() == form) {
            return seed;
        }
    }
}

// Which two things a table row brings together. It also decides where the result is read: a
// bullet's dead flag, an orb's or shard's collected flag, or the ship's health.
enum class Pair { ShipBulletOnEnemy, EnemyBulletOnShip, EnemyBodyOnShip, OrbOnShip, ShardOnShip };
// Puts an object exactly on the boundary or one float step to either side, which tells a "less
// than" from a "less than or equal" in the contact check.
enum class Nudge { Exact, HairFarther, HairCloser };

// Where both health bars glide to.
void expectBarsHeadFor(const GameState& play, float barEnd) {
    // A tween holds its start and its change, so their sum is the value it ends on, however far it
    // has run. The sum is rounded, hence the float comparison instead of an exact one.
    EXPECT_FLOAT_EQ(play.healthFillTween.start + play.healthFillTween.change, barEnd);
    EXPECT_FLOAT_EQ(play.healthTrailTween.start + play.healthTrailTween.change, barEnd);
}

// An arena with only the ship in it, before each case of a table.
void clearArena(GameState& play) {
    // Tests look at index 0 after adding one object, so leftovers from the row before would be
    // read instead. The ship's own health, form and invulnerability are not touched here.
    play.bullets.clear();
    play.enemies.clear();
    play.shiftOrbs.clear();
    play.shiftShards.clear();
}

// Moves a coordinate by the smallest step a float allows: 352 becomes 352 + 1/32768. "Closer"
// steps towards zero, which is nearer to the target only because coordinates are positive and the
// object is placed on the larger side of it.
float nudged(float x, Nudge nudge) {
    switch (nudge) {
    case Nudge::HairFarther:
        return std::nextafter(x, std::numeric_limits<float>::max());
    case Nudge::HairCloser:
        return std::nextafter(x, 0.f);
    default:
        return x;
    }
}
} // namespace

// Bullets, orbs and homing shards touch at exactly their reach, while an enemy's body has to be
// nearer than its reach. Each boundary kind is tried on the distance itself and on a neighbouring
// float.
TEST_F(PlayFixture, ContactsStartAtTheirBoundaries) {
    startPlaying();
    struct Case {
        const char* name;
        Pair pair;
        // The enemy's kind in rows with an enemy. In shard rows 1 means homing and 0 means still
        // bursting outwards; in the other rows it is not read.
        int kind;
        float distance;
        Nudge nudge;
        bool contact;
    };
    // Reach depends on the enemy's kind: a ship bullet reaches a circle at 52 and the other two at
    // 44, and a circle's body reaches the ship below 42, the others below 34.
    const std::vector<Case> cases = {
        {"ship bullet at circle reach", Pair::ShipBulletOnEnemy, EnemyKind::Circle, 52.f,
         Nudge::Exact, true},
        {"ship bullet past circle reach", Pair::ShipBulletOnEnemy, EnemyKind::Circle, 52.f,
         Nudge::HairFarther, false},
        {"ship bullet at triangle reach", Pair::ShipBulletOnEnemy, EnemyKind::Triangle, 44.f,
         Nudge::Exact, true},
        {"ship bullet past square reach", Pair::ShipBulletOnEnemy, EnemyKind::Square, 44.f,
         Nudge::HairFarther, false},
        {"enemy bullet on the ship's edge", Pair::EnemyBulletOnShip, 0, 20.f, Nudge::Exact, true},
        {"enemy bullet past the ship's edge", Pair::EnemyBulletOnShip, 0, 20.f, Nudge::HairFarther,
         false},
        {"circle body just inside", Pair::EnemyBodyOnShip, EnemyKind::Circle, 42.f,
         Nudge::HairCloser, true},
        {"circle body touching", Pair::EnemyBodyOnShip, EnemyKind::Circle, 42.f, Nudge::Exact,
         false},
        {"square body just inside", Pair::EnemyBodyOnShip, EnemyKind::Square, 34.f,
         Nudge::HairCloser, true},
        {"triangle body touching", Pair::EnemyBodyOnShip, EnemyKind::Triangle, 34.f, Nudge::Exact,
         false},
        {"orb touching", Pair::OrbOnShip, 0, 38.f, Nudge::Exact, true},
        {"orb a hair away", Pair::OrbOnShip, 0, 38.f, Nudge::HairFarther, false},
        {"homing shard touching", Pair::ShardOnShip, 1, 28.f, Nudge::Exact, true},
        {"homing shard a hair away", Pair::ShardOnShip, 1, 28.f, Nudge::HairFarther, false},
        {"bursting shard right on the ship", Pair::ShardOnShip, 0, 0.f, Nudge::Exact, false},
    };
    const sf::Vector2f ship = play->player.position;
    const sf::Vector2f enemyAt(300.f, 300.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearArena(*play);
        // A body contact in an earlier row leaves the ship invulnerable for 20 steps, and a loss
        // in that time is ignored. Without a freshly exposed ship the next body row would look
        // like a miss.
        exposeShip();
        play->player.health = 200.f;

        bool contact = false;
        switch (c.pair) {
        case Pair::ShipBulletOnEnemy: {
            play->enemies.emplace_back(enemyAt, c.kind);
            // The offset lies along one axis, so the distance is the plain difference: 300 + 52
            // gives 352, and 352 - 300 is 52 again with no rounding.
            const sf::Vector2f at(nudged(enemyAt.x + c.distance, c.nudge), enemyAt.y);
            play->bullets.emplace_back(BulletType::PlayerBullet, at, 0.f, 5.f, false);
            play->handleCollisions();
            contact = play->bullets[0].dead;
            break;
        }
        case Pair::EnemyBulletOnShip: {
            const sf::Vector2f at(ship.x, nudged(ship.y + c.distance, c.nudge));
            play->bullets.emplace_back(BulletType::EnemyBullet, at, 0.f, 10.f, false);
            play->handleCollisions();
            contact = play->bullets[0].dead;
            break;
        }
        case Pair::EnemyBodyOnShip:
            play->enemies.emplace_back(sf::Vector2f(nudged(ship.x + c.distance, c.nudge), ship.y),
                                       c.kind);
            play->handleCollisions();
            // This contact is recognised by the health it costs, so it relies on the 200 set
            // before the switch.
            contact = play->player.health < 200.f;
            break;
        case Pair::OrbOnShip:
            play->shiftOrbs.emplace_back(
                sf::Vector2f(nudged(ship.x + c.distance, c.nudge), ship.y));
            play->handleCollisions();
            contact = play->shiftOrbs[0].collected;
            break;
        case Pair::ShardOnShip:
            play->shiftShards.emplace_back(
                sf::Vector2f(ship.x, nudged(ship.y + c.distance, c.nudge)));
            // Only a homing shard can be collected. The last row puts a shard that is not homing
            // at distance 0 and still expects no contact.
            play->shiftShards[0].homing = c.kind == 1;
            play->handleCollisions();
            contact = play->shiftShards[0].collected;
            break;
        }
        EXPECT_EQ(contact, c.contact);
    }
}

TEST_F(PlayFixture, ContactIsMeasuredAsAStraightLine) {
    startPlaying();
    exposeShip();
    // 24 across and 32 down is 40 away: inside a circle's 42, outside a square's 34.
    const sf::Vector2f offset(24.f, 32.f);
    play->enemies.emplace_back(play->player.position + offset, EnemyKind::Square);
    play->handleCollisions();
    EXPECT_EQ(play->player.health, 200.f);
    play->enemies.clear();
    // The square's miss cost nothing and so started no invulnerability; the circle can take its 40
    // without exposing the ship again.
    play->enemies.emplace_back(play->player.position + offset, EnemyKind::Circle);
    play->handleCollisions();
    EXPECT_EQ(play->player.health, 160.f);

    // The same for a ship bullet: 30 across and 40 down is 50 away, inside a circle's reach of
    // 52 and outside a triangle's 44, though within both reaches along each axis.
    const sf::Vector2f enemyAt(300.f, 300.f);
    // Each kind gets a fresh bullet and enemy, since a bullet that hit is dead and the checks read
    // index 0.
    for (const int kind : {EnemyKind::Circle, EnemyKind::Triangle}) {
        play->bullets.clear();
        play->enemies.clear();
        play->enemies.emplace_back(enemyAt, kind);
        play->bullets.emplace_back(BulletType::PlayerBullet, enemyAt + sf::Vector2f(30.f, 40.f),
                                   0.f, 5.f, false);
        play->handleCollisions();
        EXPECT_EQ(play->bullets[0].dead, kind == EnemyKind::Circle) << "kind " << kind;
    }
}

// The order of the rules matters. A loss during invulnerability changes nothing at all, not even
// the shield. Otherwise a raised shield absorbs the change, gain or loss, and drops. Without a
// shield the change applies, held between 0 and 200: 15 - 40 ends at 0, not -25. In both of the
// latter cases the invulnerability is set to 20, even by a gain that found it at 5.
TEST_F(PlayFixture, HealthRuleAppliesInvulnerabilityShieldAndClamping) {
    startPlaying();
    struct Case {
        const char* name;
        int form;
        int invulnerable;
        float health;
        float delta;
        float healthAfter;
        int invulnerableAfter;
        bool shieldAfter;
    };
    const std::vector<Case> cases = {
        {"loss while invulnerable is ignored", Form::Triangle, 5, 100.f, -20.f, 100.f, 5, false},
        {"loss when exposed", Form::Triangle, 0, 100.f, -20.f, 80.f, 20, false},
        {"gain while invulnerable applies", Form::Triangle, 5, 100.f, 1.f, 101.f, 20, false},
        {"gain stops at the maximum", Form::Circle, 0, 200.f, 1.f, 200.f, 20, false},
        {"shield takes a loss whole", Form::Square, 0, 100.f, -40.f, 100.f, 20, false},
        {"shield takes a gain too", Form::Square, 3, 100.f, 1.f, 100.f, 20, false},
        {"invulnerable shield stays up", Form::Square, 3, 100.f, -20.f, 100.f, 3, true},
        {"fatal loss stops at exactly 0", Form::Hexagon, 0, 15.f, -40.f, 0.f, 20, false},
        {"loss to exactly 0", Form::Pentagon, 0, 20.f, -20.f, 0.f, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The form brings the shield with it: the square starts its rows shielded and the other
        // forms start theirs without, whatever the row before left.
        play->player.setForm(c.form);
        play->player.invulnerableSteps = c.invulnerable;
        play->player.health = c.health;
        play->changeHealth(c.delta);
        EXPECT_EQ(play->player.health, c.healthAfter);
        EXPECT_EQ(play->player.invulnerableSteps, c.invulnerableAfter);
        EXPECT_EQ(play->player.shielded, c.shieldAfter);
        // The outline is how the shield shows, so it has to follow the flag: 5 thick while up, 0
        // once it is gone.
        EXPECT_EQ(play->player.shape.getOutlineThickness(), c.shieldAfter ? 5.f : 0.f);
    }
}

TEST_F(PlayFixture, ShipBulletWoundsOnlyTheFirstEnemyInReach) {
    startPlaying();
    play->enemies.emplace_back(sf::Vector2f(300.f, 300.f), EnemyKind::Square);
    play->enemies.emplace_back(sf::Vector2f(310.f, 300.f), EnemyKind::Square);
    // At x = 305 the bullet is 5 away from both squares, well within 44, so the order in the list
    // alone decides which one is hit.
    play->bullets.emplace_back(BulletType::PlayerBullet, sf::Vector2f(305.f, 300.f), 0.f, 5.f,
                               false);
    play->handleCollisions();
    EXPECT_TRUE(play->bullets[0].dead);
    // A bullet takes 2 from a square's 18. The second square keeps all of its health because the
    // bullet was spent on the first.
    EXPECT_EQ(play->enemies[0].health, 16.f);
    EXPECT_EQ(play->enemies[1].health, 18.f);
    EXPECT_TRUE(play->particles.empty());
}

// Each kind of contact goes through its whole list: here what touches is behind something far
// away, and the bullet's enemy behind one out of its reach.
TEST_F(PlayFixture, EveryEnemyAndOrbIsTriedNotOnlyTheFirst) {
    startPlaying();
    exposeShip();
    const sf::Vector2f ship = play->player.position;
    const sf::Vector2f far(1200.f, 80.f);
    const sf::Vector2f target(300.f, 300.f);
    // Orbs already in play would shift the indexes 0 and 1 that are checked below.
    play->shiftOrbs.clear();
    play->shiftOrbs.emplace_back(far);
    play->shiftOrbs.emplace_back(ship);
    play->enemies.emplace_back(far, EnemyKind::Square);
    play->enemies.emplace_back(target, EnemyKind::Square);
    play->enemies.emplace_back(ship, EnemyKind::Square);
    play->bullets.emplace_back(BulletType::PlayerBullet, target, 0.f, 5.f, false);
    play->handleCollisions();
    EXPECT_TRUE(play->bullets[0].dead);
    // The bullet's 2 points come off the second enemy, and the ship's 25 are lost to the third, so
    // neither search stopped at the far square at the front.
    EXPECT_EQ(play->enemies[1].health, 16.f);
    EXPECT_EQ(play->player.health, 175.f);
    EXPECT_FALSE(play->shiftOrbs[0].collected);
    EXPECT_TRUE(play->shiftOrbs[1].collected);
}

// An enemy taken off the list leaves nothing behind: a bullet flies on through its last place.
TEST_F(PlayFixture, ARemovedEnemyStopsNoBullet) {
    startPlaying();
    const sf::Vector2f gone(600.f, 300.f);
    play->enemies.emplace_back(sf::Vector2f(300.f, 300.f), EnemyKind::Square);
    play->enemies.emplace_back(gone, EnemyKind::Square);
    // This pass sees both enemies, so anything the collision code keeps from one pass to the next
    // has had the chance to include the one about to go.
    play->handleCollisions();
    // Marking it dead is enough: the step below takes it off the list, as the size check confirms.
    play->enemies[1].dead = true;
    play->bullets.emplace_back(BulletType::PlayerBullet, gone, 0.f, 5.f, false);
    step();
    // These checks stop the test if a list has another size, so that index 0 below is not read
    // from an empty list.
    ASSERT_EQ(play->enemies.size(), 1u);
    ASSERT_EQ(play->bullets.size(), 1u);
    EXPECT_FALSE(play->bullets[0].dead);
}

// Every hit and every pick-up is heard.
TEST_F(PlayFixture, EachContactPlaysItsSound) {
    // Whether a sound is playing can only be asked of a working device, so the test is skipped on
    // machines without one.
    if (!audioAvailable()) {
        GTEST_SKIP() << "no audio device";
    }
    startPlaying();
    enum class Contact { ShipBulletWounds, ShipBulletBursts, EnemyBullet, EnemyBody, Orb };
    struct Case {
        const char* name;
        Contact contact;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {"a ship bullet wounds", Contact::ShipBulletWounds, asset::SoundHit},
        {"a ship bullet bursts the enemy", Contact::ShipBulletBursts, asset::SoundBoom},
        {"an enemy bullet hits the ship", Contact::EnemyBullet, asset::SoundOuch},
        {"an enemy touches the ship", Contact::EnemyBody, asset::SoundOuch},
        {"the ship picks up an orb", Contact::Orb, asset::SoundShift},
    };
    const sf::Vector2f enemyAt(300.f, 300.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearArena(*play);
        exposeShip();
        sf::Sound* sound = getSound(c.sound);
        ASSERT_NE(sound, nullptr);
        // Two rows listen for the same sound. Stopped first, it can only be playing because of
        // this row's contact, not as the tail of the last one.
        sound->stop();
        const sf::Vector2f ship = play->player.position;
        switch (c.contact) {
        case Contact::ShipBulletWounds:
        case Contact::ShipBulletBursts:
            play->enemies.emplace_back(enemyAt, EnemyKind::Square);
            // One bullet takes 2, so 2 health ends in a burst, while 18 leaves 16 and only a
            // wound.
            play->enemies[0].health = c.contact == Contact::ShipBulletBursts ? 2.f : 18.f;
            play->bullets.emplace_back(BulletType::PlayerBullet, enemyAt, 0.f, 5.f, false);
            break;
        case Contact::EnemyBullet:
            play->bullets.emplace_back(BulletType::EnemyBullet, ship, 0.f, 10.f, false);
            break;
        case Contact::EnemyBody:
            play->enemies.emplace_back(ship, EnemyKind::Square);
            break;
        case Contact::Orb:
            play->shiftOrbs.emplace_back(ship);
            break;
        }
        // The sound has to start within this single pass; no step is run that could start it
        // later.
        play->handleCollisions();
        EXPECT_EQ(sound->getStatus(), sf::Sound::Playing);
    }
}

// A kind or form the tables do not list is still answered, never read from beyond them: an
// unknown enemy kind touches like a triangle, and what follows a non-form is the circle.
TEST_F(PlayFixture, KindsAndFormsOutsideTheTablesFallBack) {
    startPlaying();
    // One value below the known kinds and one above them. The enemy sits right on the ship, so
    // what is checked is the cost of 25, not the reach.
    for (const int kind : {-1, 3}) {
        play->enemies.clear();
        // The first kind's hit leaves the ship invulnerable, which would hide the second one's
        // cost.
        exposeShip();
        play->player.health = 200.f;
        play->enemies.emplace_back(play->player.position, kind);
        play->handleCollisions();
        EXPECT_EQ(play->player.health, 175.f) << "kind " << kind;
    }
    for (const int form : {-1, 1, 2, 7}) {
        EXPECT_EQ(Form::next(form), Form::Circle) << "form " << form;
    }
}

TEST_F(PlayFixture, TheHitThatLandsOnZeroBurstsTheEnemyOnce) {
    startPlaying();
    play->enemies.emplace_back(sf::Vector2f(300.f, 300.f), EnemyKind::Circle);
    play->enemies[0].health = 2.f;
    // Both bullets are in the same pass. The first brings 2 down to 0 and bursts the circle; the
    // second is still stopped by it and takes the health to -2.
    for (int i = 0; i < 2; ++i) {
        play->bullets.emplace_back(BulletType::PlayerBullet, sf::Vector2f(300.f, 300.f), 0.f, 5.f,
                                   false);
    }
    play->handleCollisions();
    EXPECT_TRUE(play->bullets[0].dead);
    EXPECT_TRUE(play->bullets[1].dead);
    EXPECT_TRUE(play->enemies[0].dead);
    EXPECT_EQ(play->enemies[0].health, -2.f);
    // 64 pieces are a single burst, so the second bullet added none. The size is asserted first
    // because index 0 is read next.
    ASSERT_EQ(play->particles.size(), 64u);
    EXPECT_EQ(play->particles[0].position, sf::Vector2f(300.f, 300.f));
    EXPECT_EQ(play->particles[0].type, ParticleType::Debris);
}

TEST_F(PlayFixture, EnemyBulletHitStopsTheGameShakesAndHurts) {
    startPlaying();
    exposeShip();
    // Starting from 3 shows that a hit adds its 20 steps to a shake still running: 3 becomes 23,
    // then 43. The strength stays at 40 and does not add up.
    play->shakeSteps = 3;
    struct Case {
        int invulnerable;
        float healthAfter;
        int shakeAfter;
    };
    // The second hit lands inside the first one's invulnerability: no loss, all the rest.
    for (const Case& c : {Case{0, 180.f, 23}, Case{20, 180.f, 43}}) {
        play->bullets.clear();
        play->player.invulnerableSteps = c.invulnerable;
        play->bullets.emplace_back(BulletType::EnemyBullet, play->player.position, 0.f, 10.f,
                                   false);
        // The halt is read from the fixture's clock, so the difference can be compared for exactly
        // 70 milliseconds.
        const sf::Time before = time.now();
        play->handleCollisions();
        EXPECT_EQ(time.now() - before, sf::milliseconds(70));
        EXPECT_TRUE(play->bullets[0].dead);
        EXPECT_EQ(play->player.health, c.healthAfter);
        EXPECT_EQ(play->shakeSteps, c.shakeAfter);
        EXPECT_EQ(play->shakeStrength, 40);
    }
    // The bars head for 180 of 200: the grey one quickly, the red one slowly.
    EXPECT_EQ(play->healthFillTween.kind, EaseKind::ExpoOut);
    EXPECT_EQ(play->healthFillTween.duration, 75.f);
    // 180 of 200 health on a bar of 960 pixels: 180 / 200 * 960 = 864. Both bars end there and
    // differ only in duration and easing.
    EXPECT_FLOAT_EQ(play->healthFillTween.start + play->healthFillTween.change, 864.f);
    EXPECT_EQ(play->healthTrailTween.kind, EaseKind::QuadOut);
    EXPECT_EQ(play->healthTrailTween.duration, 150.f);
    EXPECT_FLOAT_EQ(play->healthTrailTween.start + play->healthTrailTween.change, 864.f);
}

// Stands outside the fixture with a game of its own, so that the halt is measured on the system's
// steady clock.
TEST(PlayHitStop, RealTimeReallyHaltsFor70Milliseconds) {
    FakeInput input;
    MessageBus bus;
    StateManager states;
    GameState play(&states, &bus, 1280.f, 720.f);
    play.bullets.emplace_back(BulletType::EnemyBullet, play.player.position, 0.f, 10.f, false);
    const auto before = std::chrono::steady_clock::now();
    play.handleCollisions();
    const auto elapsed = std::chrono::steady_clock::now() - before;
    // Only a lower bound is checked, because a real pause may last longer than asked for.
    EXPECT_GE(elapsed, std::chrono::milliseconds(70));
    clearTexts();
}

TEST_F(PlayFixture, SteadyEnemyContactCostsHealthEveryTwentySteps) {
    startPlaying();
    exposeShip();
    // Picking up an orb would change the form, and a square's shield would swallow one of the
    // losses counted here.
    play->shiftOrbs.clear();
    play->enemies.emplace_back(play->player.position + sf::Vector2f(20.f, 0.f), EnemyKind::Square);
    std::vector<int> lossSteps;
    float health = play->player.health;
    for (int i = 1; i <= 45; ++i) {
        step();
        if (play->player.health < health) {
            EXPECT_EQ(health - play->player.health, 25.f);
            lossSteps.push_back(i);
            health = play->player.health;
        }
    }
    // The loss in step 1 starts 20 steps of invulnerability, so the next come in steps 21 and 41.
    // Three times 25 leaves 125 of the 200.
    EXPECT_EQ(lossSteps, (std::vector<int>{1, 21, 41}));
    // 125 of 200 is 600 of the bar's 960 pixels.
    expectBarsHeadFor(*play, 600.f);
}

// The rebound reverses the velocity along the axis with the greater speed: (20, 5) becomes (-20,
// 5), and (5, -20) becomes (5, 20). With equal speeds both axes turn. Once bouncedOffPlayer is set
// the velocity is left alone, but the touch still costs its 40 health.
TEST_F(PlayFixture, ChargingCircleReboundsOffTheShipOncePerCharge) {
    startPlaying();
    struct Case {
        sf::Vector2f velocity;
        bool alreadyBounced;
        sf::Vector2f after;
    };
    const std::vector<Case> cases = {
        {{20.f, 5.f}, false, {-20.f, 5.f}},
        {{5.f, -20.f}, false, {5.f, 20.f}},
        {{-14.f, 14.f}, false, {14.f, -14.f}},
        {{20.f, 5.f}, true, {20.f, 5.f}},
    };
    for (const Case& c : cases) {
        play->enemies.clear();
        exposeShip();
        play->player.health = 200.f;
        play->enemies.emplace_back(play->player.position, EnemyKind::Circle);
        play->enemies[0].velocity = c.velocity;
        play->enemies[0].bouncedOffPlayer = c.alreadyBounced;
        play->handleCollisions();
        EXPECT_EQ(play->enemies[0].velocity, c.after);
        EXPECT_TRUE(play->enemies[0].bouncedOffPlayer);
        EXPECT_EQ(play->player.health, 160.f);
    }
}

TEST_F(PlayFixture, CircleContactAtFifteenHealthEndsTheGameInTheSameStep) {
    startPlaying();
    exposeShip();
    play->player.health = 15.f;
    play->enemies.emplace_back(play->player.position, EnemyKind::Circle);
    // A whole step is needed, not just a collision pass, to show that the loss (15 - 40, held at
    // 0) and the end of the game fall in the same step.
    step();
    EXPECT_EQ(play->player.health, 0.f);
    EXPECT_TRUE(play->gameOver);
    EXPECT_EQ(play->gameOverSteps, 0) << "the game-over animation starts with the next step";
}

// A roll that gives the current form is replaced by the form after it: a hexagon rolling a hexagon
// becomes a circle, as the order wraps round. Any other roll is taken as it is, as with the
// triangle that rolls a pentagon.
TEST_F(PlayFixture, OrbShiftsTheFormAlwaysToAnotherOne) {
    startPlaying();
    struct Case {
        int current;
        int roll;
        int expected;
    };
    for (const Case& c : {Case{Form::Hexagon, Form::Hexagon, Form::Circle},
                          Case{Form::Circle, Form::Circle, Form::Triangle},
                          Case{Form::Triangle, Form::Pentagon, Form::Pentagon}}) {
        play->shiftOrbs.clear();
        play->shiftShards.clear();
        play->player.setForm(c.current);
        play->shiftOrbs.emplace_back(play->player.position);
        // This works only while the form roll is the first use of rand() in the pass; a number
        // drawn earlier would shift the roll.
        std::srand(seedRolling(c.roll));
        play->handleCollisions();
        EXPECT_TRUE(play->shiftOrbs[0].collected);
        EXPECT_EQ(play->player.form, c.expected);
        EXPECT_EQ(play->previousForm, c.current);
        // The pick-up leaves 32 shards at the ship's own position. They would be collected at once
        // if they did not have to be homing first.
        ASSERT_EQ(play->shiftShards.size(), 32u);
        EXPECT_EQ(play->shiftShards[31].position, play->player.position);
        EXPECT_FALSE(play->shiftShards[0].collected) << "new shards are not homing yet";
    }
    EXPECT_EQ(Form::next(Form::Square), Form::Pentagon);
    EXPECT_EQ(Form::next(Form::Pentagon), Form::Hexagon);
}

TEST_F(PlayFixture, FirstOrbBringsTheFirstWaveInTheSameStep) {
    startPlaying();
    play->player.position = sf::Vector2f(640.f, 250.f);
    step();
    EXPECT_TRUE(play->started);
    // One to four markers, as the C library's rand() draws them.
    EXPECT_FALSE(play->spawnMarkers.empty()) << "the first wave of a game is never empty";
    EXPECT_GT(play->waveTimer, 0);
    EXPECT_EQ(play->orbTimer, 399);

    // A later orb neither restarts the waves nor the orb timer.
    play->waveTimer = 77;
    play->shiftOrbs.emplace_back(play->player.position);
    play->handleCollisions();
    EXPECT_EQ(play->waveTimer, 77);
    EXPECT_EQ(play->orbTimer, 399);
}

// Each shard gives 1 health, and gains ignore invulnerability, so all 32 count in one pass: 150
// becomes 182, which is 873.6 pixels of the bar, and 190 stops at 200. Each shard also rolls a
// form, avoiding previousForm, where an orb avoids the form the ship has now.
TEST_F(PlayFixture, ReturningShardsHealAndNeverRollThePreviousForm) {
    startPlaying();
    exposeShip(Form::Triangle);
    // With the square as the form before the orb no shard raises a shield.
    play->previousForm = Form::Square;
    struct Case {
        float start;
        float after;
        float barEnd;
    };
    // Of the bar's 960 pixels for 200 health.
    for (const Case& c : {Case{150.f, 182.f, 873.6f}, Case{190.f, 200.f, 960.f}}) {
        play->shiftShards.clear();
        play->player.health = c.start;
        for (int i = 0; i < 32; ++i) {
            play->shiftShards.emplace_back(play->player.position);
            play->shiftShards.back().homing = true;
        }
        // A fixed seed makes the 32 form rolls the same for both rows.
        std::srand(99);
        play->handleCollisions();
        EXPECT_EQ(play->player.health, c.after);
        expectBarsHeadFor(*play, c.barEnd);
        EXPECT_EQ(play->player.invulnerableSteps, 20);
        for (const ShiftShard& shard : play->shiftShards) {
            EXPECT_TRUE(shard.collected);
        }
    }
    for (int form : {Form::Circle, Form::Triangle, Form::Pentagon, Form::Hexagon}) {
        play->player.setForm(Form::Triangle);
        play->shiftShards.clear();
        play->shiftShards.emplace_back(play->player.position);
        play->shiftShards[0].homing = true;
        // The roll is made to match previousForm, so the form after it must be taken instead,
        // although the ship itself starts each round as a triangle.
        play->previousForm = form;
        std::srand(seedRolling(form));
        play->handleCollisions();
        EXPECT_EQ(play->player.form, Form::next(form));
    }
}

// The gain is handled before the new form. The shield takes the gain and drops, so health stays at
// 100, and only then does the roll set the form. In the other order the pentagon would end at 101
// health, and the square would lose the shield it had just raised.
TEST_F(PlayFixture, ShardReachingAShieldedShipTakesTheShieldInsteadOfHealing) {
    startPlaying();
    struct Case {
        int roll;
        bool shieldAfter;
    };
    // Rolling the square raises the shield again through the new form.
    for (const Case& c : {Case{Form::Pentagon, false}, Case{Form::Square, true}}) {
        play->player.setForm(Form::Square);
        play->player.health = 100.f;
        // Differs from both rolled forms, so neither roll is replaced by the next form.
        play->previousForm = Form::Triangle;
        play->shiftShards.clear();
        play->shiftShards.emplace_back(play->player.position);
        play->shiftShards[0].homing = true;
        std::srand(seedRolling(c.roll));
        play->handleCollisions();
        EXPECT_EQ(play->player.health, 100.f);
        EXPECT_EQ(play->player.form, c.roll);
        EXPECT_EQ(play->player.shielded, c.shieldAfter);
    }
}
