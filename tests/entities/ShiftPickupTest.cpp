/*
 * Tests the two green pickups: an orb that stays in place, and a shard that bursts out, slows down
 * and then homes on the ship. Both share an outline whose corner count and spin advance per
 * update, so one helper checks the corner cycle for either, given a callback that runs a single
 * update. The orb's outline thickness follows a clock instead, which its test moves by hand. The
 * shard's burst direction comes from rand(), so tests either predict the draw or overwrite the
 * velocity.
 */
#include "entities/ShiftOrb.hpp"
#include "entities/ShiftShard.hpp"

#include "entities/Geometry.hpp"
#include "entities/PickupOutline.hpp"
#include "entities/RandomDraws.hpp"
#include "support/ManualTime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {
const sf::Color Green(131, 242, 117, 255);

// Both pickups' corners: 3 up to 8 and back, one change every eleven updates, both ends held
// twice as long.
void expectCornersMorph(const sf::CircleShape& shape, const PointMorph& morph,
                        const std::function<void()>& update) {
    EXPECT_EQ(shape.getPointCount(), 3u);
    // Keys are update numbers, values the new corner count. Eight corners arrive at 55 and stay
    // until 77, and three last from 121 to 143: 22 updates each instead of 11.
    const std::map<int, int> changes = {{11, 4}, {22, 5}, {33, 6},  {44, 7},  {55, 8},  {77, 7},
                                        {88, 6}, {99, 5}, {110, 4}, {121, 3}, {143, 4}, {154, 5}};
    std::size_t previous = 3;
    for (int step = 1; step <= 160; ++step) {
        update();
        const std::size_t now = shape.getPointCount();
        const auto change = changes.find(step);
        if (change != changes.end()) {
            EXPECT_EQ(now, static_cast<std::size_t>(change->second)) << "update " << step;
        } else {
            // Updates not in the table must leave the count alone, so an early or extra change
            // fails too.
            EXPECT_EQ(now, previous) << "update " << step;
        }
        EXPECT_EQ(morph.pointCount, static_cast<int>(now));
        previous = now;
    }
}
} // namespace

TEST(ShiftOrb, CornersChangeEveryElevenStepsAndTheEndsLastTwentyTwo) {
    ShiftOrb orb({400.f, 300.f});
    expectCornersMorph(orb.shape, orb.morph, [&] { orb.update(); });
}

TEST(ShiftOrb, SpinsTwoDegreesAndPulsesOnRealTime) {
    ManualTime time;
    ShiftOrb orb({400.f, 300.f});
    EXPECT_EQ(orb.radius, 18.f);
    EXPECT_FALSE(orb.collected);
    EXPECT_EQ(orb.shape.getOrigin(), sf::Vector2f(18.f, 18.f));
    EXPECT_EQ(orb.shape.getOutlineColor(), Green);
    EXPECT_EQ(orb.shape.getFillColor(), sf::Color::Transparent);
    EXPECT_EQ(orb.shape.getOutlineThickness(), 5.f);

    orb.update();
    EXPECT_FLOAT_EQ(orb.shape.getRotation(), 2.f);
    // Thickness fits 6 plus 5 times the sine of the elapsed seconds: 6 at zero, 11 after a quarter
    // turn, and 1 at three quarters once both advances add up. Rotation ignores the clock and
    // gains 2 degrees an update.
    EXPECT_FLOAT_EQ(orb.shape.getOutlineThickness(), 6.f);

    time.advance(1.5707963f);
    orb.update();
    EXPECT_FLOAT_EQ(orb.shape.getRotation(), 4.f);
    EXPECT_NEAR(orb.shape.getOutlineThickness(), 11.f, 1e-4f);

    time.advance(3.1415927f);
    orb.update();
    EXPECT_NEAR(orb.shape.getOutlineThickness(), 1.f, 1e-4f);
    EXPECT_EQ(orb.position, sf::Vector2f(400.f, 300.f));
}

TEST(ShiftShard, BurstsAtSpeedTenAlongAWholeDegreeFromOneDraw) {
    const auto draws = drawsAfterSeed(5, 2);
    const ShiftShard shard({100.f, 100.f});
    EXPECT_EQ(std::rand(), draws[1]);

    // The remainder runs from 0 to 360 inclusive, so both ends point the same way.
    const double burst = (draws[0] % 361) * 3.14159265358979 / 180.0;
    EXPECT_NEAR(shard.velocity.x, 10.0 * std::cos(burst), 1e-5);
    EXPECT_NEAR(shard.velocity.y, 10.0 * std::sin(burst), 1e-5);
    EXPECT_FALSE(shard.homing);
    EXPECT_EQ(shard.speed, 0.f);
    EXPECT_EQ(shard.radius, 8.f);
    EXPECT_EQ(shard.shape.getOrigin(), sf::Vector2f(8.f, 8.f));
    EXPECT_EQ(shard.shape.getPointCount(), 3u);
    EXPECT_EQ(shard.shape.getOutlineColor(), Green);
}

TEST(ShiftShard, ItsOutlineMorphsSpinsAndFollowsItAsTheOrbsDoes) {
    ShiftShard shard({100.f, 100.f});
    const sf::Vector2f ship(900.f, 600.f);
    int step = 0;
    expectCornersMorph(shard.shape, shard.morph, [&] {
        shard.update(ship);
        ++step;
        EXPECT_EQ(shard.shape.getPosition(), shard.position) << "update " << step;
        EXPECT_FLOAT_EQ(shard.shape.getRotation(),
                        std::fmod(static_cast<float>(step) * pickup::SpinDegrees, 360.f))
            << "update " << step;
    });
}

TEST(ShiftShard, SlowsUntilBothSpeedsAreUnderOneThenHomesEverFaster) {
    ShiftShard shard({100.f, 100.f});
    // A fixed velocity replaces the random burst so that the switching step can be worked out.
    shard.velocity = {10.f, 0.f};
    const sf::Vector2f ship(100.f, 900.f);

    // Each update divides the speed by 1.1. After 24 it is about 1.015, still not under one; the
    // 25th brings it to about 0.923 and starts the homing.
    for (int step = 1; step <= 24; ++step) {
        shard.update(ship);
        ASSERT_FALSE(shard.homing) << step;
    }
    const sf::Vector2f before = shard.position;
    shard.update(ship);
    EXPECT_TRUE(shard.homing);
    // The switching step still drifts along the burst, not towards the ship.
    EXPECT_NEAR(shard.position.x - before.x, 10.f / std::pow(1.1f, 25.f), 1e-4f);
    EXPECT_EQ(shard.position.y, before.y);

    const sf::Vector2f switched = shard.position;
    shard.update(ship);
    EXPECT_FLOAT_EQ(shard.speed, 0.5f);
    EXPECT_NEAR(geo::distance(shard.position, switched), 0.5f, 1e-4f);
    EXPECT_GT(shard.position.y, switched.y);

    // No cap: 0.5 faster every step.
    for (int step = 0; step < 99; ++step) {
        // The target is moved far below the shard each step, so it is not reached and the
        // direction stays straight down. Ninety-nine more gains of 0.5 on top of the first make
        // 50.
        shard.update({shard.position.x, shard.position.y + 1e6f});
    }
    EXPECT_FLOAT_EQ(shard.speed, 50.f);
    EXPECT_NEAR(shard.velocity.y, 50.f, 1e-3f);
}
