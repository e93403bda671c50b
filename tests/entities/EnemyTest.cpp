/*
 * Runs enemies of the three kinds step by step on a clock that the tests move by hand, and
 * compares their public fields and the messages they send with worked-out values. A test builds an
 * enemy, sets or advances the time, calls update with the ship's position and the bus, then reads
 * the enemy back; bullets arrive through a recorder attached to that bus. Because timing comes
 * from the manual clock, a threshold such as 2.49 against 2.5 seconds can be hit exactly. Recorded
 * messages pile up within a test until it clears them, so counts are totals since the last clear.
 * The last test steps a spawn marker's tween directly, without bus or clock.
 */
#include "entities/Enemy.hpp"
#include "entities/SpawnMarker.hpp"

#include "entities/Geometry.hpp"
#include "entities/RandomDraws.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "platform/TimeSource.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingReceiver.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const sf::Color Grey(220, 220, 220, 255);
const sf::Color Red(220, 20, 20, 255);

class EnemyTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the recorder is a live object here although it
    // is declared last.
    EnemyTest() { bus.addReceiver(&recorder); }

    // Returns a snapshot by value: messages sent later do not show up in a vector already fetched,
    // so a test has to call this again after another update.
    std::vector<RecordedMessage> bullets() const { return recorder.named(msg::CreateBullet.id); }

    // Built first and destroyed last of the three members, so manual time covers the whole life of
    // the bus, the recorder and the enemies local to a test.
    ManualTime time;
    MessageBus bus;
    RecordingReceiver recorder;
};

// Moves the manual clock so that the enemy's clock reads exactly `seconds`.
void setElapsed(const Enemy& enemy, double seconds) {
    // Rounds instead of truncating: 2.49 * 1e6 may come out a hair under 2490000, and cutting it
    // off would lose a microsecond right at the thresholds under test.
    const sf::Time wanted = sf::microseconds(static_cast<sf::Int64>(std::llround(seconds * 1e6)));
    // Advances by the difference, since the enemy's clock may have started or restarted at any
    // moment. The time source is shared, so clocks of other enemies move along by the same amount.
    TimeSource::advance(wanted - enemy.clock.getElapsedTime());
}

// An enemy's bullet has type 1, where the ship's has 0. The bouncing and six parameters must be
// absent from the message, which is not the same as being present and false.
void expectEnemyBullet(const RecordedMessage& bullet, const sf::Vector2f& from) {
    EXPECT_EQ(bullet.type, 1);
    EXPECT_EQ(bullet.pos, from);
    EXPECT_EQ(bullet.radius, 10.f);
    EXPECT_FALSE(bullet.bouncing.has_value());
    EXPECT_FALSE(bullet.six.has_value());
}
} // namespace

// Checks a freshly built enemy and one converted by setting kind and calling buildShapes, so that
// radius, health, point count or rotation left over from the earlier kind would be noticed.
TEST_F(EnemyTest, EachKindHasItsSizeHealthAndTwoOutlines) {
    struct KindCase {
        int kind;
        float radius;
        float health;
        std::size_t points;
        // Starting rotation of the red outline in degrees; the grey one starts at 0 for each kind.
        float redTurn;
    };
    const KindCase cases[] = {{EnemyKind::Circle, 32.f, 8.f, 60, 0.f},
                              {EnemyKind::Triangle, 24.f, 12.f, 3, 180.f},
                              {EnemyKind::Square, 24.f, 18.f, 4, 45.f}};
    const sf::Vector2f at(200.f, 100.f);
    for (const KindCase& c : cases) {
        const Enemy built(at, c.kind);
        // Rebuilt from another kind, it is the same as one built new.
        Enemy rebuilt(at, c.kind == EnemyKind::Circle ? EnemyKind::Square : EnemyKind::Circle);
        rebuilt.kind = c.kind;
        rebuilt.buildShapes();
        // The cast gives both list elements the type const Enemy*; with one const and one
        // non-const pointer the list's type could not be deduced.
        for (const Enemy* one : {&built, static_cast<const Enemy*>(&rebuilt)}) {
            const Enemy& enemy = *one;
            EXPECT_EQ(enemy.radius, c.radius) << c.kind;
            EXPECT_EQ(enemy.health, c.health) << c.kind;
            EXPECT_EQ(enemy.velocity, sf::Vector2f());
            EXPECT_FALSE(enemy.dead);
            EXPECT_TRUE(enemy.resting);
            EXPECT_FALSE(enemy.bouncedOffPlayer);
            // Asserted, not just expected, because the next lines index both shapes.
            ASSERT_EQ(enemy.shapes.size(), 2u);
            const sf::CircleShape& grey = enemy.shapes[0];
            const sf::CircleShape& red = enemy.shapes[1];
            EXPECT_EQ(grey.getOutlineColor(), Grey);
            EXPECT_EQ(grey.getOutlineThickness(), 3.f);
            EXPECT_EQ(red.getOutlineColor(), Red);
            EXPECT_EQ(red.getOutlineThickness(), 4.f);
            EXPECT_EQ(grey.getRotation(), 0.f);
            EXPECT_EQ(red.getRotation(), c.redTurn) << c.kind;
            for (const sf::CircleShape& shape : enemy.shapes) {
                EXPECT_EQ(shape.getPointCount(), c.points) << c.kind;
                EXPECT_EQ(shape.getRadius(), c.radius);
                // With the origin at the radius, position and rotation refer to the centre of the
                // outline and not to the corner of its bounding box.
                EXPECT_EQ(shape.getOrigin(), sf::Vector2f(c.radius, c.radius));
                EXPECT_EQ(shape.getFillColor(), sf::Color::Transparent);
                EXPECT_EQ(shape.getPosition(), at);
            }
        }
    }
}

TEST_F(EnemyTest, DrawsBothOutlinesTheRedOverTheGrey) {
    // A square: a grey diamond with a red square, turned an eighth, over it.
    constexpr unsigned Size = 100;
    constexpr unsigned Mid = Size / 2;
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(Size, Size));
    canvas.clear(sf::Color::Black);
    // Mid is constexpr and fits a float exactly, so the braces accept the conversion from
    // unsigned; a plain variable would be a narrowing error.
    const Enemy square({Mid, Mid}, EnemyKind::Square);
    square.draw(canvas);
    // A render texture has to be displayed before its texture is read, or the drawing may be
    // missing from the copied image.
    canvas.display();
    const sf::Image image = canvas.getTexture().copyToImage();

    // The pixel row a distance above the centre, on the centre column.
    const auto above = [&](float distance) {
        // Rows count downwards, so going up means subtracting: a distance of 26 from row 50 reads
        // row 24.
        return image.getPixel(Mid, static_cast<unsigned>(static_cast<float>(Mid) - distance));
    };
    // The diamond's corner lies 24 pixels above the centre, so 26 falls in its outline, which
    // grows outwards from the edge.
    EXPECT_EQ(above(square.radius + 2.f), Grey) << "just past the diamond's top corner";
    // Turned by 45 degrees, the square's side is 24 / sqrt(2) = 16.97 from the centre. The sample
    // at 18.97 reads row 31, inside the red outline's 4 pixels.
    EXPECT_EQ(above(square.radius / std::sqrt(2.f) + 2.f), Red)
        << "just past the red square's top side, inside the diamond";
    EXPECT_EQ(above(0.f), sf::Color::Black) << "outlines only";
}

TEST_F(EnemyTest, SquareWalksStraightAtTheShipWithSwellingOutlines) {
    Enemy square({400.f, 100.f}, EnemyKind::Square);
    const sf::Vector2f ship(400.f, 600.f);
    // The first step moves by the velocity the enemy already had, which is zero, and then sets the
    // new one. Hence the position is unchanged while the velocity already reads 2 downwards.
    square.update(ship, bus);
    EXPECT_EQ(square.position, sf::Vector2f(400.f, 100.f));
    EXPECT_NEAR(square.velocity.x, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(square.velocity.y, 2.f);

    time.advance(0.5f);
    square.update(ship, bus);
    EXPECT_NEAR(square.position.y, 102.f, 1e-5f);
    // Two updates have turned the grey outline by -2 degrees each, 0 to 358 to 356, and the red
    // one by +1 each, 45 to 47. Rotation counts steps, not seconds.
    EXPECT_FLOAT_EQ(square.shapes[0].getRotation(), 356.f);
    EXPECT_FLOAT_EQ(square.shapes[1].getRotation(), 47.f);
    // The swelling follows the clock in radians: at 0.5 s the grey radius is 24 + 10 * 0.479 =
    // 28.79 and the red one 24 + 8 * 0.878 = 31.02.
    EXPECT_FLOAT_EQ(square.shapes[0].getRadius(), 24.f + 10.f * std::sin(0.5f));
    EXPECT_FLOAT_EQ(square.shapes[1].getRadius(), 24.f + 8.f * std::cos(0.5f));
    // The origin keeps the radius the shape was built with while the drawn radius swells.
    EXPECT_EQ(square.shapes[0].getOrigin(), sf::Vector2f(24.f, 24.f));
    EXPECT_TRUE(bullets().empty());
}

TEST_F(EnemyTest, TriangleFiresItsFanAtTwoAndAHalfSecondsNotBefore) {
    const sf::Vector2f at(300.f, 360.f);
    const sf::Vector2f ship(700.f, 360.f);
    Enemy early(at, EnemyKind::Triangle);
    Enemy onTime(at, EnemyKind::Triangle);
    setElapsed(early, 2.49);
    early.update(ship, bus);
    EXPECT_TRUE(bullets().empty());
    // The grey outline thickens by 3 pixels per second as a warning of the shot: 7.47 at 2.49 s.
    EXPECT_FLOAT_EQ(early.shapes[0].getOutlineThickness(), 3.f * 2.49f);

    // Both triangles started at the same instant, so this moves time on by just 0.01 s.
    setElapsed(onTime, 2.5);
    onTime.update(ship, bus);
    const auto fan = bullets();
    ASSERT_EQ(fan.size(), 3u);
    // Angles run clockwise from straight up. The ship is due right, at 90, and the outer two
    // bullets go 15 degrees to either side.
    const float angles[] = {75.f, 90.f, 105.f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(*fan[i].angle, angles[i], 1e-4f);
        expectEnemyBullet(fan[i], at);
    }
    // Firing restarts the clock, which begins the wait for the next fan.
    EXPECT_EQ(onTime.clock.getElapsedTime(), sf::Time::Zero);

    // Circles the ship at right angles to the line to it.
    EXPECT_NEAR(onTime.velocity.x, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(onTime.velocity.y, 2.f);
    EXPECT_FLOAT_EQ(onTime.shapes[0].getRotation(), 357.f);
    EXPECT_FLOAT_EQ(onTime.shapes[1].getRotation(), 183.f);

    // No time has passed since the restart, so this step must not fire; the recorder still holds
    // the first fan, hence 3 and not 0.
    onTime.update(ship, bus);
    EXPECT_EQ(bullets().size(), 3u);
}

TEST_F(EnemyTest, TriangleIsClampedToTheArenaButItsOutlinesLagAStep) {
    Enemy triangle({2.f, 3.f}, EnemyKind::Triangle);
    triangle.velocity = {-5.f, -5.f};
    triangle.update({640.f, 360.f}, bus);
    EXPECT_EQ(triangle.position, sf::Vector2f(0.f, 0.f));
    // The outlines are placed at the moved position before the clamp: (2, 3) + (-5, -5) = (-3,
    // -2), while the body is held at (0, 0).
    EXPECT_EQ(triangle.shapes[0].getPosition(), sf::Vector2f(-3.f, -2.f));

    Enemy far({1279.f, 719.f}, EnemyKind::Triangle);
    far.velocity = {5.f, 5.f};
    far.update({640.f, 360.f}, bus);
    // Unclamped, the step would end at (1284, 724).
    EXPECT_EQ(far.position, sf::Vector2f(1280.f, 720.f));
}

// Follows one circle through its two-second rest: still up to 1 s, shaking after that, aiming from
// 1.7 to 1.8 s and launching at 2 s. The stages share one enemy and one clock, so their order
// matters.
TEST_F(EnemyTest, CircleRestsShakesAimsInItsWindowThenCharges) {
    const sf::Vector2f at(640.f, 360.f);
    Enemy circle(at, EnemyKind::Circle);
    // Fixes the sequence of std::rand, so draws taken from it repeat from run to run.
    std::srand(1);

    // First second: still, and no shake.
    for (double t : {0.0, 0.4, 0.99}) {
        setElapsed(circle, t);
        circle.update({740.f, 360.f}, bus);
        EXPECT_EQ(circle.position, at);
        EXPECT_EQ(circle.shapes[0].getPosition(), at);
        EXPECT_EQ(circle.shapes[1].getPosition(), at);
    }
    // The red outline's scale at the loop's last time: 0.99 to the power 3.5 is 0.965, and its
    // sine is about 0.822.
    const float pulse = std::fabs(std::sin(std::pow(0.99f, 3.5f)));
    EXPECT_NEAR(circle.shapes[1].getScale().x, pulse, 1e-5f);

    // Second second: the outlines shake by 0 or 5 pixels per axis, the body stays.
    bool shook = false;
    // Forty steps of 0.01 s lead from 0.99 to 1.39 s, well short of the aiming window.
    for (int i = 0; i < 40; ++i) {
        time.advance(0.01f);
        circle.update({740.f, 360.f}, bus);
        const sf::Vector2f offset = circle.shapes[0].getPosition() - at;
        EXPECT_TRUE(offset.x == 0.f || offset.x == 5.f) << offset.x;
        EXPECT_TRUE(offset.y == 0.f || offset.y == 5.f) << offset.y;
        EXPECT_EQ(circle.shapes[1].getPosition(), circle.shapes[0].getPosition());
        // A single step may draw no offset on either axis, so the test asks for a shake somewhere
        // in the run, not on each step.
        shook = shook || offset != sf::Vector2f();
    }
    EXPECT_TRUE(shook);
    EXPECT_EQ(circle.position, at);

    struct AimCase {
        double t;
        sf::Vector2f ship;
        sf::Vector2f charge;
    };
    const AimCase aims[] = {
        {1.69, {740.f, 360.f}, {0.f, 0.f}},  // before the window
        {1.7, {740.f, 360.f}, {20.f, 0.f}},  // the window opens
        {1.8, {640.f, 460.f}, {0.f, 20.f}},  // re-aimed on every step inside
        {1.81, {540.f, 360.f}, {0.f, 20.f}}, // after it the ship can dodge
        {1.99, {540.f, 360.f}, {0.f, 20.f}},
    };
    for (const AimCase& aim : aims) {
        // The times rise from row to row and the aim carries over: at 1.81 s the ship stands to
        // the left, yet the charge still points down, where it stood at 1.8 s.
        setElapsed(circle, aim.t);
        circle.update(aim.ship, bus);
        EXPECT_NEAR(circle.chargeVelocity.x, aim.charge.x, 1e-4f) << aim.t;
        EXPECT_NEAR(circle.chargeVelocity.y, aim.charge.y, 1e-4f) << aim.t;
        EXPECT_TRUE(circle.resting);
        // The aim is kept apart in chargeVelocity until the launch, so the body stays put during
        // the window.
        EXPECT_EQ(circle.velocity, sf::Vector2f());
    }

    setElapsed(circle, 2.0);
    circle.update({540.f, 360.f}, bus);
    EXPECT_FALSE(circle.resting);
    EXPECT_EQ(circle.clock.getElapsedTime(), sf::Time::Zero);
    // The launching step only sets the circle going; the first 20 pixels are covered on the next
    // update.
    EXPECT_EQ(circle.position, at);

    circle.update({540.f, 360.f}, bus);
    EXPECT_NEAR(circle.position.x, 640.f, 1e-4f);
    // The charge goes down, as aimed at 1.8 s, and not towards the ship's present place on the
    // left.
    EXPECT_NEAR(circle.position.y, 380.f, 1e-4f);
    EXPECT_TRUE(bullets().empty());
}

TEST_F(EnemyTest, CircleHitsTheWallOnlyFiveBeyondItThenFiresARing) {
    struct WallCase {
        sf::Vector2f start;
        sf::Vector2f velocity;
        bool hit;
        sf::Vector2f end;
    };
    // A step adds the velocity, then tests for 5 or more beyond the edge: 15 - 20 = -5 hits and is
    // set back to 0, while 15.1 - 20 = -4.9 flies on unclamped. The last row meets two walls at
    // once and must still give a single ring.
    const WallCase cases[] = {
        {{15.1f, 360.f}, {-20.f, 0.f}, false, {-4.9f, 360.f}},
        {{15.f, 360.f}, {-20.f, 0.f}, true, {0.f, 360.f}},
        {{1264.9f, 360.f}, {20.f, 0.f}, false, {1284.9f, 360.f}},
        {{1265.f, 360.f}, {20.f, 0.f}, true, {1280.f, 360.f}},
        {{640.f, 15.f}, {0.f, -20.f}, true, {640.f, 0.f}},
        {{640.f, 705.f}, {0.f, 20.f}, true, {640.f, 720.f}},
        {{1270.f, 710.f}, {20.f, 20.f}, true, {1280.f, 720.f}},
    };
    for (const WallCase& c : cases) {
        recorder.received.clear();
        clearSounds();
        Enemy circle(c.start, EnemyKind::Circle);
        circle.resting = false;
        // Set beforehand so that the wall hit can be seen clearing it.
        circle.bouncedOffPlayer = true;
        circle.velocity = c.velocity;
        // Lets the clock run first; otherwise a reading of zero after the hit would not show that
        // it was restarted.
        time.advance(0.5f);
        circle.update({640.f, 360.f}, bus);
        EXPECT_NEAR(circle.position.x, c.end.x, 1e-3f) << c.start.x << ", " << c.start.y;
        EXPECT_NEAR(circle.position.y, c.end.y, 1e-3f) << c.start.x << ", " << c.start.y;
        EXPECT_EQ(circle.resting, c.hit);
        EXPECT_EQ(circle.bouncedOffPlayer, !c.hit);
        EXPECT_EQ(soundRegistered(asset::SoundCircleWall), c.hit) << "the wall's sound";
        if (!c.hit) {
            EXPECT_EQ(circle.velocity, c.velocity);
            EXPECT_TRUE(bullets().empty());
            continue;
        }
        EXPECT_EQ(circle.velocity, sf::Vector2f());
        EXPECT_EQ(circle.clock.getElapsedTime(), sf::Time::Zero);
        const auto ring = bullets();
        ASSERT_EQ(ring.size(), 16u);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // Sixteen bullets 22.5 degrees apart close the circle, the last at 337.5. These values
            // are exact in a float, so plain equality works.
            EXPECT_EQ(*ring[i].angle, 22.5f * static_cast<float>(i));
            // The ring starts from the position after it was set back to the wall.
            expectEnemyBullet(ring[i], circle.position);
        }
    }
}

// A pause, a hit-stop or one long frame can carry a resting Circle's clock over its whole
// aiming window; it then aims at the launch instead of charging on an old or empty course.
TEST_F(EnemyTest, CircleThatMissedItsAimingWindowAimsAtTheLaunch) {
    struct JumpCase {
        const char* what;
        sf::Vector2f start;
        bool chargesFirst; // aims past the right wall, charges into it and rests there first
        double lastStep;   // the clock's reading on the last step before the jump
        double resumed;    // and on the first step after it
    };
    const JumpCase cases[] = {
        {"new, paused in its first second", {640.f, 360.f}, false, 0.5, 2.6},
        {"new, one long frame over the window", {640.f, 360.f}, false, 1.69, 1.81},
        {"resting on the left wall, paused", {0.f, 200.f}, false, 1.2, 9.0},
        // The aim of the charge that ended on the wall is spent: it would lead back into it.
        {"back on the right wall from a charge, paused", {1200.f, 200.f}, true, 0.5, 2.6},
    };
    const sf::Vector2f ship(640.f, 200.f);
    for (const JumpCase& c : cases) {
        Enemy circle(c.start, EnemyKind::Circle);
        if (c.chargesFirst) {
            // A ship level with the circle and beyond the right wall makes the charge run straight
            // right, at (20, 0).
            const sf::Vector2f beyondTheWall(geo::ArenaWidth + 100.f, c.start.y);
            setElapsed(circle, 1.75);
            circle.update(beyondTheWall, bus);
            setElapsed(circle, 2.0);
            circle.update(beyondTheWall, bus);
            ASSERT_FALSE(circle.resting) << c.what;
            // From 1200 the fifth step reaches 1300 and hits; 1280 after the fourth is not far
            // enough. The bound of ten keeps a circle that misses the wall from looping forever.
            for (int i = 0; i < 10 && !circle.resting; ++i) {
                circle.update(beyondTheWall, bus);
            }
            ASSERT_TRUE(circle.resting) << c.what;
            ASSERT_EQ(circle.position.x, geo::ArenaWidth) << c.what;
        }
        const sf::Vector2f restingAt = circle.position;
        // Drops the ring fired on reaching the wall, so the final check sees just what comes after
        // the jump.
        recorder.received.clear();
        setElapsed(circle, c.lastStep);
        circle.update(ship, bus);
        setElapsed(circle, c.resumed);
        circle.update(ship, bus);
        // One case resumes at 1.81 s, past the window but before the launch, and needs this
        // further step to set off.
        if (c.resumed < 2.0) {
            setElapsed(circle, 2.0);
            circle.update(ship, bus);
        }
        ASSERT_FALSE(circle.resting) << c.what;
        const sf::Vector2f towardsShip = ship - restingAt;
        const float length = std::hypot(towardsShip.x, towardsShip.y);
        // The launch must head for the ship at speed 20. From the right wall at (1280, 200) that
        // gives (-20, 0), the reverse of the spent aim.
        EXPECT_NEAR(circle.velocity.x, 20.f * towardsShip.x / length, 1e-3f) << c.what;
        EXPECT_NEAR(circle.velocity.y, 20.f * towardsShip.y / length, 1e-3f) << c.what;

        // It charges away across the arena: no second ring from the wall it rested on.
        for (int i = 0; i < 10; ++i) {
            time.advance(1.f / 60.f);
            circle.update(ship, bus);
        }
        EXPECT_FALSE(circle.resting) << c.what;
        EXPECT_TRUE(bullets().empty()) << c.what;
    }
}

TEST_F(EnemyTest, TriangleBackFromALongPauseFiresOnceWithoutAHugeOutline) {
    const sf::Vector2f ship(700.f, 360.f);
    Enemy triangle({300.f, 360.f}, EnemyKind::Triangle);
    setElapsed(triangle, 30.0);
    triangle.update(ship, bus);
    EXPECT_EQ(bullets().size(), 3u);
    // The thickness stops at 3 * 2.5 = 7.5; growing with the full 30 s it would be 90.
    EXPECT_FLOAT_EQ(triangle.shapes[0].getOutlineThickness(), 7.5f);
    time.advance(1.f / 60.f);
    triangle.update(ship, bus);
    EXPECT_EQ(bullets().size(), 3u);
    // The clock restarted with the shot, so one frame later the thickness is about 3 / 60 = 0.05.
    EXPECT_LT(triangle.shapes[0].getOutlineThickness(), 0.1f);
}

TEST(SpawnMarker, ShrinksFromOneHundredToTwentyWithABounce) {
    struct MarkerCase {
        int kind;
        std::size_t points;
    };
    const MarkerCase cases[] = {
        {EnemyKind::Circle, 30}, {EnemyKind::Triangle, 3}, {EnemyKind::Square, 4}};
    for (const MarkerCase& c : cases) {
        SpawnMarker marker({500.f, 250.f}, c.kind);
        EXPECT_EQ(marker.kind, c.kind);
        EXPECT_EQ(marker.radius, 100.f);
        EXPECT_FALSE(marker.done);
        EXPECT_EQ(marker.shape.getPointCount(), c.points);
        EXPECT_EQ(marker.shape.getRadius(), 100.f);
        EXPECT_EQ(marker.shape.getOrigin(), sf::Vector2f(100.f, 100.f));
        EXPECT_EQ(marker.shape.getPosition(), sf::Vector2f(500.f, 250.f));
        EXPECT_EQ(marker.shape.getFillColor(), sf::Color::Transparent);
        EXPECT_EQ(marker.shape.getOutlineColor(), Red);
        EXPECT_EQ(marker.shape.getOutlineThickness(), 4.f);
        EXPECT_EQ(marker.tween.kind, EaseKind::BounceOut);

        float radius = 0.f;
        for (int step = 1; step <= 60; ++step) {
            radius = marker.tween.advance();
            if (step == 30) {
                // Halfway, the bounce curve stands at 0.765625, so the radius is 100 - 80 *
                // 0.765625 = 38.75, well past the linear midpoint of 60.
                EXPECT_FLOAT_EQ(radius, 38.75f);
            }
        }
        EXPECT_FLOAT_EQ(radius, 20.f);
        // Sixty calls use up the whole duration exactly, with the radius resting at its end value.
        EXPECT_EQ(marker.tween.time, marker.tween.duration);
    }
}
