/*
 * Checks single bullets step by step: how the type sets speed, look and trail, how edges reflect
 * them and when they die. Each bullet is moved by update, which sends trail particles to the bus,
 * where the recorder picks them up. Ship bullets take their corners from std::rand, so tests seed
 * it and compare the next number to learn how many the constructor used.
 */
#include "entities/Bullet.hpp"

#include "entities/Geometry.hpp"
#include "entities/RandomDraws.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "support/RecordingReceiver.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
class BulletTest : public ::testing::Test {
protected:
    BulletTest() { bus.addReceiver(&recorder); }

    MessageBus bus;
    RecordingReceiver recorder;
};

const sf::Vector2f Centre(640.f, 360.f);
} // namespace

TEST_F(BulletTest, FliesAlongItsHeadingAtItsTypesSpeed) {
    struct FlightCase {
        int type;
        float angle;
        sf::Vector2f step;
    };
    // Heading 0 points up and y grows downward, so a step is speed * (sin, -cos). At 45 degrees an
    // enemy bullet moves 7 * 0.7071 = 4.9497 right and as much up.
    const FlightCase cases[] = {
        {BulletType::PlayerBullet, 0.f, {0.f, -16.f}},
        {BulletType::PlayerBullet, 90.f, {16.f, 0.f}},
        {BulletType::PlayerBullet, 180.f, {0.f, 16.f}},
        {BulletType::PlayerBullet, 270.f, {-16.f, 0.f}},
        {BulletType::EnemyBullet, 90.f, {7.f, 0.f}},
        {BulletType::EnemyBullet, 45.f, {4.9497476f, -4.9497476f}},
    };
    for (const FlightCase& c : cases) {
        Bullet bullet(c.type, Centre, c.angle, 6.f, false);
        bullet.update(bus);
        EXPECT_NEAR(bullet.position.x, Centre.x + c.step.x, 1e-4f) << c.type << " at " << c.angle;
        EXPECT_NEAR(bullet.position.y, Centre.y + c.step.y, 1e-4f) << c.type << " at " << c.angle;
        EXPECT_EQ(bullet.shape.getPosition(), bullet.position);
        EXPECT_FALSE(bullet.dead);
    }
}

TEST_F(BulletTest, ShipBulletLooksAndDrawsItsCornersOnce) {
    std::set<std::size_t> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // The first two numbers of this seed. The constructor should use the first, leaving the
        // second for the next std::rand.
        const auto draws = drawsAfterSeed(seed, 2);
        const Bullet bullet(BulletType::PlayerBullet, Centre, 30.f, 7.5f, true);
        EXPECT_EQ(std::rand(), draws[1]) << "one draw per ship bullet";
        // The draw gives 2 to 6. Two corners enclose nothing, so 2 stands for a near-circle of 90
        // points.
        const int n = draws[0] % 5 + 2;
        EXPECT_EQ(bullet.shape.getPointCount(), n == 2 ? 90u : static_cast<std::size_t>(n));
        seen.insert(bullet.shape.getPointCount());
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{3, 4, 5, 6, 90}));

    const Bullet bullet(BulletType::PlayerBullet, Centre, 30.f, 7.5f, true);
    EXPECT_EQ(bullet.speed, 16.f);
    EXPECT_TRUE(bullet.bouncing);
    EXPECT_EQ(bullet.bounces, 0);
    EXPECT_EQ(bullet.trailTimer, 0);
    EXPECT_EQ(bullet.trailInterval, 2);
    EXPECT_EQ(bullet.shape.getFillColor(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(bullet.shape.getOutlineThickness(), 0.f);
    EXPECT_EQ(bullet.shape.getRadius(), 7.5f);
    EXPECT_EQ(bullet.shape.getOrigin(), sf::Vector2f(7.5f, 7.5f));
    EXPECT_EQ(bullet.shape.getRotation(), 30.f);
    EXPECT_EQ(bullet.shape.getPosition(), Centre);
}

TEST_F(BulletTest, EnemyBulletIsARedSpinningDiamondWithoutADraw) {
    const auto draws = drawsAfterSeed(9, 1);
    Bullet bullet(BulletType::EnemyBullet, Centre, 0.f, 10.f, false);
    EXPECT_EQ(std::rand(), draws[0]);
    EXPECT_EQ(bullet.speed, 7.f);
    EXPECT_EQ(bullet.shape.getPointCount(), 4u);
    EXPECT_EQ(bullet.shape.getFillColor(), sf::Color(220, 20, 20, 255));

    bullet.update(bus);
    bullet.update(bus);
    EXPECT_FLOAT_EQ(bullet.shape.getRotation(), 8.f);

    Bullet shipBullet(BulletType::PlayerBullet, Centre, 0.f, 10.f, false);
    shipBullet.update(bus);
    EXPECT_EQ(shipBullet.shape.getRotation(), 0.f);
}

TEST_F(BulletTest, DiesBeyondTwentyPixelsOutside) {
    struct MarginCase {
        sf::Vector2f at;
        bool dead;
    };
    const MarginCase cases[] = {
        {{-19.9f, 360.f}, false}, {{-20.f, 360.f}, false},  {{-20.1f, 360.f}, true},
        {{1300.f, 360.f}, false}, {{1300.1f, 360.f}, true}, {{640.f, -20.f}, false},
        {{640.f, -20.1f}, true},  {{640.f, 740.f}, false},  {{640.f, 740.1f}, true},
    };
    for (const MarginCase& c : cases) {
        Bullet bullet(BulletType::EnemyBullet, Centre, 0.f, 10.f, false);
        bullet.position = c.at;
        // Without velocity the bullet stays put and only the margin decides. The limits -20, 1300
        // and 740 themselves still count as inside.
        bullet.velocity = {};
        bullet.update(bus);
        EXPECT_EQ(bullet.dead, c.dead) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(BulletTest, BouncesOffEdgesCountingCornersTwice) {
    // One step of 16 goes from x = 8 to -8. Only the velocity is turned; the position is not
    // pushed back inside, and the returning step counts nothing.
    Bullet wall(BulletType::PlayerBullet, {8.f, 360.f}, 270.f, 6.f, true);
    wall.update(bus);
    EXPECT_FLOAT_EQ(wall.position.x, -8.f);
    EXPECT_FLOAT_EQ(wall.velocity.x, 16.f);
    EXPECT_EQ(wall.bounces, 1);
    EXPECT_FALSE(wall.dead);
    wall.update(bus);
    EXPECT_FLOAT_EQ(wall.position.x, 8.f);
    EXPECT_EQ(wall.bounces, 1);

    // 135 degrees is down and to the right, 11.3 on each axis, so one step reaches about (1286.3,
    // 726.3), past both edges.
    Bullet corner(BulletType::PlayerBullet, {1275.f, 715.f}, 135.f, 6.f, true);
    corner.update(bus);
    EXPECT_LT(corner.velocity.x, 0.f);
    EXPECT_LT(corner.velocity.y, 0.f);
    EXPECT_EQ(corner.bounces, 2);
}

TEST_F(BulletTest, FourthReflectionStillHappensThenItFliesOff) {
    // A shot from a ship pinned to an edge slides along it and touches it every step: a graze
    // reflects each time, on the far edges as on the near ones.
    struct GrazeCase {
        sf::Vector2f from;
        float heading;
    };
    const GrazeCase grazes[] = {
        {{0.f, 360.f}, 180.f},
        {{geo::ArenaWidth, 360.f}, 180.f},
        {{640.f, 0.f}, 90.f},
        {{640.f, geo::ArenaHeight}, 270.f},
    };
    for (const GrazeCase& g : grazes) {
        Bullet graze(BulletType::PlayerBullet, g.from, g.heading, 6.f, true);
        // Four steps cover 64 pixels along the edge, so no other edge adds a bounce.
        for (int step = 1; step <= 4; ++step) {
            graze.update(bus);
            EXPECT_EQ(graze.bounces, step) << g.from.x << ", " << g.from.y;
        }
        EXPECT_FALSE(graze.bouncing);
    }

    Bullet last(BulletType::PlayerBullet, {8.f, 360.f}, 270.f, 6.f, true);
    last.bounces = 3;
    last.update(bus);
    EXPECT_FLOAT_EQ(last.velocity.x, 16.f);
    EXPECT_EQ(last.bounces, 4);
    EXPECT_FALSE(last.bouncing);

    // Sends it outward again from x = -8. The step ends at -24, past the margin of -20, and with
    // bouncing off it dies instead of turning.
    last.velocity = -last.velocity;
    last.update(bus);
    EXPECT_LT(last.velocity.x, 0.f);
    EXPECT_TRUE(last.dead);
}

TEST_F(BulletTest, EnemyTrailThinsOutAndShipBulletsLeaveNone) {
    Bullet bullet(BulletType::EnemyBullet, {0.f, 0.f}, 180.f, 10.f, false);
    std::vector<int> puffs;
    for (int step = 1; step <= 42; ++step) {
        recorder.received.clear();
        bullet.update(bus);
        if (!recorder.received.empty()) {
            ASSERT_EQ(recorder.received.size(), 1u);
            EXPECT_EQ(recorder.received[0].id, msg::CreateParticle.id);
            EXPECT_EQ(recorder.received[0].pos, bullet.position);
            puffs.push_back(step);
        }
    }
    // The gaps 3, 4, 5, 7 and 10 are each one more than the interval, which runs 2, 3, 4, 6, 9,
    // 13, growing by half and cut to a whole number. After 29 the next puff would come at step 43,
    // just past the loop.
    EXPECT_EQ(puffs, (std::vector<int>{3, 7, 12, 19, 29}));
    EXPECT_EQ(bullet.trailInterval, 13);

    recorder.received.clear();
    Bullet shot(BulletType::PlayerBullet, Centre, 180.f, 10.f, false);
    // 20 steps of 16 end at y = 680, still inside, so the silence is not due to the bullet having
    // left.
    for (int step = 0; step < 20; ++step) {
        shot.update(bus);
    }
    EXPECT_TRUE(recorder.received.empty());
}

TEST_F(BulletTest, UnknownTypeIsAWholeQuietBullet) {
    const auto draws = drawsAfterSeed(4, 1);
    // A type that is neither ship nor enemy gets the ship's speed and colour, but keeps the 30
    // points SFML gives a circle by default.
    Bullet odd(7, Centre, 90.f, 6.f, false);
    EXPECT_EQ(std::rand(), draws[0]) << "no corner draw";
    EXPECT_EQ(odd.type, 7);
    EXPECT_EQ(odd.speed, 16.f);
    EXPECT_NEAR(odd.velocity.x, 16.f, 1e-5f);
    EXPECT_EQ(odd.shape.getPointCount(), 30u);
    EXPECT_EQ(odd.shape.getFillColor(), sf::Color(220, 220, 220, 255));
    // 60 steps of 16 would carry it from x = 640 to 1600; it passes the limit of 1300 at step 42.
    for (int step = 0; step < 60; ++step) {
        odd.update(bus);
    }
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(odd.shape.getRotation(), 90.f);
    EXPECT_TRUE(odd.dead);
}
