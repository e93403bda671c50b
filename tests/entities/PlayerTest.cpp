/*
 * Steps a player ship one update at a time and checks how keys, controller axes and window focus
 * turn into heading, speed, aim and shots. Input comes from a fake whose keys and axes the tests
 * set before calling update; the results are read from the ship's public fields and from the
 * messages a recorder collects on the bus. Values that depend on chance are checked by seeding
 * std::rand and computing the expected draw beside the code under test. Ship, input and recorder
 * keep their state through a test, so cases in a loop first put back the fields they depend on.
 * Timing is counted in updates here, not in seconds.
 */
#include "entities/Player.hpp"

#include "entities/RandomDraws.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"
#include "support/FakeInput.hpp"
#include "support/RecordingReceiver.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {
using Key = sf::Keyboard::Key;

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        // The ship put itself on the bus when it was built, so the recorder is the second
        // receiver.
        bus.addReceiver(&recorder);
        // The pentagon keeps every default: top speed 8, a shot every 11 steps.
        player.setForm(Form::Pentagon);
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            player.update();
        }
    }

    // Releases everything first, so afterwards exactly the listed keys are down; calling it twice
    // does not add keys up.
    void hold(std::initializer_list<Key> keys) {
        input.releaseAll();
        for (Key key : keys) {
            input.press(key);
        }
    }

    // Update numbers (from 1) on which a "create bullet" went out.
    std::vector<int> shotSteps(int count) {
        std::vector<int> shots;
        for (int step = 1; step <= count; ++step) {
            const std::size_t before = recorder.named(msg::CreateBullet.id).size();
            player.update();
            if (recorder.named(msg::CreateBullet.id).size() > before) {
                shots.push_back(step);
            }
        }
        return shots;
    }

    FakeInput input;
    MessageBus bus;
    // Must stay below the bus, whose address it takes and on which it registers while being built.
    Player player{&bus};
    RecordingReceiver recorder;
};
} // namespace

TEST(Player, RegistersOnTheBusAndHandlesNothing) {
    MessageBus bus;
    Player player(&bus);
    EXPECT_EQ(bus.receiverCount(), 1u);
    EXPECT_EQ(player.bus, &bus);
    // Even a message kind that the ship itself sends is reported as not handled.
    Message message(msg::CreateBullet);
    EXPECT_FALSE(player.receive(message));
}

TEST(Player, ResetStartsAGameInARandomForm) {
    std::set<int> forms;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        MessageBus seedBus;
        // Leaves the generator at the start of the seed's sequence, so the constructor takes
        // draws[0]. The next std::rand must then give draws[1], which shows that a single draw was
        // used.
        const auto draws = drawsAfterSeed(seed, 2);
        Player player(&seedBus);
        EXPECT_EQ(std::rand(), draws[1]) << "reset takes exactly one draw";
        const int n = draws[0] % 5 + 2;
        // The draw gives 2 to 6, and 2 stands for the circle, whose form value is 0. A draw of 13,
        // for instance, gives 13 % 5 + 2 = 5, the pentagon.
        EXPECT_EQ(player.form, n == 2 ? Form::Circle : n) << seed;
        forms.insert(player.form);
    }
    // Sixty seeds are enough for each of the five forms to turn up.
    EXPECT_EQ(forms, (std::set<int>{0, 3, 4, 5, 6}));

    MessageBus bus;
    Player player(&bus);
    // Disturbs the fields before the reset. Maximum health and shot count must survive it; the
    // others go back to their starting values.
    player.maxHealth = 250.f;
    player.shotTimer = 7;
    player.health = 3.f;
    player.position = {5.f, 5.f};
    player.velocity = {3.f, 3.f};
    player.moveAngle = 200.f;
    player.aimAngle = 100.f;
    player.shape.setRotation(200.f);
    player.reset();
    // Health returns to the fixed 200 and not to the raised maximum of 250.
    EXPECT_EQ(player.health, 200.f);
    EXPECT_EQ(player.maxHealth, 250.f);
    EXPECT_EQ(player.shotTimer, 7);
    EXPECT_EQ(player.invulnerableSteps, 30);
    EXPECT_EQ(player.position, sf::Vector2f(640.f, 480.f));
    EXPECT_EQ(player.velocity, sf::Vector2f());
    EXPECT_EQ(player.radius, 20.f);
    EXPECT_EQ(player.damage, 2.f);
    EXPECT_FALSE(player.firing);
    // A new game's ship faces and aims straight up, however the last one was turned.
    EXPECT_EQ(player.moveAngle, 0.f);
    EXPECT_EQ(player.aimAngle, 0.f);
    EXPECT_EQ(player.shape.getRotation(), 0.f);
    EXPECT_EQ(player.shape.getRadius(), 20.f);
    EXPECT_EQ(player.shape.getOrigin(), sf::Vector2f(20.f, 20.f));
    EXPECT_EQ(player.shape.getPosition(), sf::Vector2f(640.f, 480.f));
    EXPECT_EQ(player.shape.getFillColor(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(player.shape.getOutlineColor(), sf::Color(20, 100, 180, 255));
}

TEST(Player, EachFormSetsItsSpeedRateShieldAndLook) {
    struct FormCase {
        int form;
        std::size_t points;
        float maxSpeed;
        int shotInterval;
        bool shielded;
        float outline;
    };
    // The columns are form, points, top speed, shot interval, shield and outline. Only the square
    // has a shield, and with it an outline.
    const FormCase cases[] = {
        {Form::Circle, 30, 7.f, 5, false, 0.f},  {Form::Triangle, 3, 10.f, 10, false, 0.f},
        {Form::Square, 4, 6.f, 10, true, 5.f},   {Form::Pentagon, 5, 8.f, 10, false, 0.f},
        {Form::Hexagon, 6, 8.f, 10, false, 0.f},
    };
    MessageBus bus;
    Player player(&bus);
    for (const FormCase& c : cases) {
        // From the square, so every field the form resets is seen changing back.
        player.setForm(Form::Square);
        player.setForm(c.form);
        EXPECT_EQ(player.form, c.form);
        EXPECT_EQ(player.shape.getPointCount(), c.points) << c.form;
        EXPECT_EQ(player.maxSpeed, c.maxSpeed) << c.form;
        EXPECT_EQ(player.shotInterval, c.shotInterval) << c.form;
        EXPECT_EQ(player.shielded, c.shielded) << c.form;
        EXPECT_EQ(player.shape.getOutlineThickness(), c.outline) << c.form;
    }
}

TEST_F(PlayerTest, HeadingTableForBothKeyGroups) {
    struct HeadingCase {
        std::vector<int> cross; // 0 up, 1 left, 2 down, 3 right
        float heading;          // -1: the old heading stays
    };
    // Two opposing keys leave the heading alone even when a third is held: up, left and right
    // together do not count as up.
    const std::vector<HeadingCase> cases = {
        {{}, -1},        {{0}, 0},        {{0, 3}, 45},    {{3}, 90},
        {{2, 3}, 135},   {{2}, 180},      {{2, 1}, 225},   {{1}, 270},
        {{0, 1}, 315},   {{0, 2}, -1},    {{1, 3}, -1},    {{0, 1, 3}, -1},
        {{0, 1, 2}, -1}, {{1, 2, 3}, -1}, {{0, 2, 3}, -1}, {{0, 1, 2, 3}, -1},
    };
    // Both arrays follow the order used in cross, so one row presses the same direction in both
    // key groups and expects the same angle from each.
    const Key moveKeys[] = {Key::W, Key::A, Key::S, Key::D};
    const Key aimKeys[] = {Key::Up, Key::Left, Key::Down, Key::Right};
    // Not a multiple of 45, so a heading that was kept cannot be mistaken for one that was set.
    constexpr float Old = 123.f;
    for (const HeadingCase& c : cases) {
        input.releaseAll();
        for (int key : c.cross) {
            input.press(moveKeys[key]);
            input.press(aimKeys[key]);
        }
        player.moveAngle = Old;
        player.aimAngle = Old;
        player.update();
        const float expected = c.heading < 0.f ? Old : c.heading;
        EXPECT_EQ(player.moveAngle, expected) << "keys held: " << c.cross.size();
        EXPECT_EQ(player.aimAngle, expected) << "keys held: " << c.cross.size();
        // Any arrow fires, an opposing pair too.
        EXPECT_EQ(player.firing, !c.cross.empty());
        EXPECT_EQ(player.shape.getRotation(), expected);
    }
}

TEST_F(PlayerTest, ThrustGrowsToTopSpeedAndJumpsAgainstTheDrift) {
    hold({Key::D});
    steps(1);
    // Thrust adds 0.5 per step, so top speed 8 takes 16 steps, and the five after that must add
    // nothing.
    EXPECT_FLOAT_EQ(player.velocity.x, 0.5f);
    steps(15);
    EXPECT_FLOAT_EQ(player.velocity.x, 8.f);
    steps(5);
    EXPECT_FLOAT_EQ(player.velocity.x, 8.f);

    // Pressing D while drifting left turns the ship round at once, and kills vertical drift.
    player.velocity = {-5.f, 3.f};
    steps(1);
    EXPECT_FLOAT_EQ(player.velocity.x, 8.f);
    EXPECT_EQ(player.velocity.y, 0.f);

    // A one-step tap one way, then a push the other: the push only stops the tap's drift, so
    // nothing jumps to top speed.
    for (const auto& keys : {std::pair<Key, Key>{Key::A, Key::D}, {Key::D, Key::A}}) {
        player.velocity = {};
        hold({keys.first});
        steps(1);
        hold({keys.second});
        steps(1);
        EXPECT_EQ(player.velocity.x, 0.f) << "tapped " << keys.first;
    }
}

TEST_F(PlayerTest, OpposingPairKeepsPushingAlongTheOldHeading) {
    hold({Key::W});
    steps(4);
    hold({Key::W, Key::S});
    // Four steps up have brought the velocity to -2, as up is negative. With W and S both down the
    // heading stays 0 and thrust goes on, giving -2.5.
    const float before = player.velocity.y;
    steps(1);
    EXPECT_EQ(player.moveAngle, 0.f);
    EXPECT_FLOAT_EQ(player.velocity.y, before - 0.5f);
}

TEST_F(PlayerTest, DiagonalTravelIsCappedAlongTheDiagonal) {
    hold({Key::W, Key::D});
    steps(40);
    // Top speed 8 applies to the length of the velocity, so each axis gets 8 / sqrt(2) = 5.656854.
    EXPECT_NEAR(player.velocity.x, 5.656854f, 1e-4f);
    EXPECT_NEAR(player.velocity.y, -5.656854f, 1e-4f);
}

TEST_F(PlayerTest, ReleasedAxesSlowByHalfAndRestUnderOne) {
    struct DragCase {
        float from;
        float after;
    };
    // Drag takes 0.5 off and then drops what is left below 1 to zero: 1.5 becomes 1 and stays,
    // while 1.2 would become 0.7 and so rests. The sign makes no difference.
    const DragCase cases[] = {{8.f, 7.5f}, {-3.f, -2.5f}, {1.5f, 1.f}, {-1.5f, -1.f},
                              {1.2f, 0.f}, {-1.4f, 0.f},  {0.3f, 0.f}, {0.f, 0.f}};
    input.releaseAll();
    for (const DragCase& c : cases) {
        player.position = {640.f, 360.f};
        player.velocity = {c.from, c.from};
        steps(1);
        EXPECT_FLOAT_EQ(player.velocity.x, c.after) << c.from;
        EXPECT_FLOAT_EQ(player.velocity.y, c.after) << c.from;
    }
}

TEST_F(PlayerTest, LeftStickSetsVelocityBeyondTheDeadZone) {
    struct StickCase {
        float x;
        float y;
        sf::Vector2f velocity;
    };
    const StickCase cases[] = {
        {25.f, -25.f, {2.5f, -1.5f}}, // inside: the keyboard velocity (after drag) stays
        {25.5f, 0.f, {2.04f, -1.5f}}, // just beyond on one axis only
        {100.f, -100.f, {8.f, -8.f}}, // full deflection is top speed
        {-50.f, 30.f, {-4.f, 2.4f}},
    };
    input.connect();
    for (const StickCase& c : cases) {
        input.setAxis(sf::Joystick::X, c.x);
        input.setAxis(sf::Joystick::Y, c.y);
        input.releaseAll();
        player.position = {640.f, 360.f};
        player.velocity = {3.f, -2.f};
        steps(1);
        EXPECT_NEAR(player.velocity.x, c.velocity.x, 1e-5f) << c.x;
        EXPECT_NEAR(player.velocity.y, c.velocity.y, 1e-5f) << c.y;
        // The expected heading comes from the resulting velocity: atan2 in degrees plus 90, so
        // that up is 0. For (8, -8) that is -45 + 90 = 45.
        const float heading =
            static_cast<float>(std::atan2(c.velocity.y, c.velocity.x) * 57.29577951308232 + 90.0);
        EXPECT_NEAR(player.moveAngle, heading, 1e-3f);
    }
    // A ship at rest with a controller faces 90.
    input.releaseAll();
    input.setAxis(sf::Joystick::X, 0.f);
    input.setAxis(sf::Joystick::Y, 0.f);
    player.velocity = {};
    steps(1);
    // With no velocity atan2(0, 0) gives 0, and the added 90 is what remains.
    EXPECT_EQ(player.moveAngle, 90.f);
}

TEST_F(PlayerTest, RightStickAimsAndOverrulesTheArrowKeys) {
    struct AimCase {
        float u;
        float v;
        bool firing;
        float aim;
    };
    // The dead zone includes 25 itself. Beyond it the angle is atan2(v, u) in degrees plus 90 and
    // is not wrapped to positive values, so (-40, -40) gives -135 + 90 = -45.
    const AimCase cases[] = {
        // Inside the dead zone the arrow key still aims (up, 0) but does not fire.
        {0.f, 0.f, false, 0.f},  {25.f, -25.f, false, 0.f}, {0.f, -50.f, true, 0.f},
        {26.f, 0.f, true, 90.f}, {0.f, 25.5f, true, 180.f}, {-40.f, -40.f, true, -45.f},
    };
    input.connect();
    for (const AimCase& c : cases) {
        hold({Key::Up});
        input.setAxis(Input::RightStickHorizontal, c.u);
        input.setAxis(Input::RightStickVertical, c.v);
        // Starts from neither 0 nor an expected result, so an aim of 0 shows that the arrow key or
        // the stick really set it.
        player.aimAngle = 45.f;
        steps(1);
        EXPECT_EQ(player.firing, c.firing) << c.u << ", " << c.v;
        EXPECT_NEAR(player.aimAngle, c.aim, 1e-4f) << c.u << ", " << c.v;
    }
    // Keys alone never fire while a controller is connected.
    input.setAxis(Input::RightStickHorizontal, 0.f);
    input.setAxis(Input::RightStickVertical, 0.f);
    hold({Key::Up});
    recorder.received.clear();
    // Thirty steps of firing would hold at least two shots at one per eleven steps, so silence
    // here means the keys were ignored.
    steps(30);
    EXPECT_TRUE(recorder.named(msg::CreateBullet.id).empty());
}

// A pad's other axes sit where they like: the Linux driver reports a trigger at rest as -100,
// and a d-pad held reads +-100. Only the right stick aims and fires.
TEST_F(PlayerTest, APadsTriggersAndDPadNeitherAimNorFire) {
    input.connect();
    for (const float rest : {-100.f, 100.f}) {
        SCOPED_TRACE(rest);
        for (int a = 0; a < sf::Joystick::AxisCount; ++a) {
            const auto axis = static_cast<sf::Joystick::Axis>(a);
            // The two sticks are centred and the remaining axes go to the extreme, so whatever
            // moves or fires must come from the wrong axis.
            const bool stick = axis == sf::Joystick::X || axis == sf::Joystick::Y ||
                               axis == Input::RightStickHorizontal ||
                               axis == Input::RightStickVertical;
            input.setAxis(axis, stick ? 0.f : rest);
        }
        hold({Key::Up});
        recorder.received.clear();
        steps(30);
        EXPECT_FALSE(player.firing);
        EXPECT_TRUE(recorder.named(msg::CreateBullet.id).empty());

        // The stick pushed down and left fires that way, the other axes still where they were.
        input.setAxis(Input::RightStickHorizontal, -100.f);
        input.setAxis(Input::RightStickVertical, 100.f);
        steps(1);
        EXPECT_TRUE(player.firing);
        // Left and down is atan2(100, -100) = 135 degrees, plus 90.
        EXPECT_FLOAT_EQ(player.aimAngle, 225.f);
    }
}

TEST_F(PlayerTest, StaysInsideTheArenaWithoutLosingSpeed) {
    struct EdgeCase {
        // The braces that fill cases keep each list's backing array alive as long as cases itself.
        // An EdgeCase assigned later from a temporary list would be left pointing at keys that are
        // gone.
        std::initializer_list<Key> keys;
        sf::Vector2f start;
        sf::Vector2f end;
    };
    const EdgeCase cases[] = {
        {{Key::W, Key::A}, {3.f, 2.f}, {0.f, 0.f}},
        {{Key::S, Key::D}, {1278.f, 718.f}, {1280.f, 720.f}},
    };
    for (const EdgeCase& c : cases) {
        hold(c.keys);
        player.position = c.start;
        player.velocity = {};
        steps(20);
        EXPECT_EQ(player.position, c.end);
        EXPECT_EQ(player.shape.getPosition(), c.end);
        // The position is held at the edge while the velocity still grows to the diagonal top
        // speed, 5.656854 per axis; the edge takes nothing from it.
        EXPECT_NEAR(std::fabs(player.velocity.x), 5.656854f, 1e-4f);
    }
}

TEST_F(PlayerTest, FirstShotOnTheEleventhStepOrTheSixthAsACircle) {
    hold({Key::Up});
    // With an interval of 10, ten firing steps raise the count to 10 and the next one shoots and
    // sets it back to 0. The period is therefore the interval plus one: 11 here, and 6 for the
    // circle's 5.
    EXPECT_EQ(shotSteps(33), (std::vector<int>{11, 22, 33}));

    player.setForm(Form::Circle);
    player.shotTimer = 0;
    EXPECT_EQ(shotSteps(18), (std::vector<int>{6, 12, 18}));
}

TEST_F(PlayerTest, ShotCountPausesWhileNotFiring) {
    hold({Key::Left});
    steps(4);
    input.releaseAll();
    steps(20);
    EXPECT_EQ(player.shotTimer, 4);
    hold({Key::Left});
    // The four steps before the pause still count: six more reach 10 and the seventh shoots.
    EXPECT_EQ(shotSteps(7), (std::vector<int>{7}));
}

TEST_F(PlayerTest, EachShotSendsBulletThenShakeWithEveryParameter) {
    struct ShotCase {
        int form;
        bool bouncing;
        bool six;
    };
    const ShotCase cases[] = {{Form::Circle, false, false},
                              {Form::Triangle, false, false},
                              {Form::Square, false, false},
                              {Form::Pentagon, true, false},
                              {Form::Hexagon, false, true}};
    hold({Key::Right});
    for (const ShotCase& c : cases) {
        player.setForm(c.form);
        player.position = {300.f, 200.f};
        // Puts the count at the interval, so the very next firing update shoots.
        player.shotTimer = player.shotInterval;
        recorder.received.clear();
        clearSounds();
        // Seeds straight before the update, so the ship's first draw is draws[0]. The seed differs
        // per form, which varies the radius as well.
        const auto draws = drawsAfterSeed(77 + static_cast<unsigned>(c.form), 2);
        player.update();
        EXPECT_EQ(std::rand(), draws[1]) << "one draw per shot";
        EXPECT_TRUE(soundRegistered(asset::SoundPew)) << c.form;

        ASSERT_EQ(recorder.received.size(), 2u) << c.form;
        const RecordedMessage& bullet = recorder.received[0];
        EXPECT_EQ(bullet.id, msg::CreateBullet.id);
        EXPECT_EQ(bullet.type, 0);
        EXPECT_EQ(bullet.pos, player.position);
        EXPECT_EQ(bullet.angle, 90.f);
        // The draw maps to 50 to 100 tenths: a draw of 120 gives 120 % 51 + 50 = 68, a radius of
        // 6.8.
        EXPECT_EQ(bullet.radius, static_cast<float>(draws[0] % 51 + 50) / 10.f);
        // The ship's bullets carry both flags even when false. They are asserted because the next
        // lines dereference them.
        ASSERT_TRUE(bullet.bouncing.has_value() && bullet.six.has_value()) << c.form;
        EXPECT_EQ(*bullet.bouncing, c.bouncing) << c.form;
        EXPECT_EQ(*bullet.six, c.six) << c.form;

        // The shake follows the bullet on the bus; the asserted count of two means nothing else
        // was sent in this step.
        EXPECT_EQ(recorder.received[1].id, msg::ScreenShake.id);
        EXPECT_EQ(recorder.received[1].time, 7);
        EXPECT_EQ(player.shotTimer, 0);
    }
}

TEST_F(PlayerTest, ShotRadiusRunsFromFiveToTenInTenths) {
    hold({Key::Down});
    std::srand(3);
    std::set<int> tenths;
    for (int shot = 0; shot < 600; ++shot) {
        player.shotTimer = player.shotInterval;
        recorder.received.clear();
        player.update();
        // The bullet comes before the shake, so it is the first entry; at() throws if no shot went
        // out, instead of reading past the end.
        const float radius = *recorder.received.at(0).radius;
        tenths.insert(static_cast<int>(std::lround(radius * 10.f)));
        // Radii come in whole tenths, with nothing between them.
        EXPECT_FLOAT_EQ(radius * 10.f, std::round(radius * 10.f));
    }
    EXPECT_EQ(*tenths.begin(), 50);
    // Both ends must turn up among the 600 shots, which pins the range as inclusive.
    EXPECT_EQ(*tenths.rbegin(), 100);
}

TEST_F(PlayerTest, BlinksWhileInvulnerable) {
    player.reset();
    // The reset picks a random form, so the fixture's pentagon has to be set again.
    player.setForm(Form::Pentagon);
    for (int step = 1; step <= 35; ++step) {
        player.update();
        // Runs five steps past the thirtieth to show that the count stops at 0 and does not go
        // negative.
        const int left = std::max(30 - step, 0);
        EXPECT_EQ(player.invulnerableSteps, left) << step;
        // Half transparent on each third step while time is left: the third step leaves 27 and
        // fades. At 0 the ship is solid, although 0 is divisible by 3 too.
        const bool faded = left > 0 && left % 3 == 0;
        EXPECT_EQ(player.shape.getFillColor().a, faded ? 128 : 255) << step;
    }
}

// The real keyboard reports keys typed into any program; without the window's focus the ship
// must read every key as released.
TEST_F(PlayerTest, HeldKeysMoveAndFireOnlyWhileTheWindowHasTheFocus) {
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "the game's window focused" : "another window focused");
        player.reset();
        player.setForm(Form::Pentagon);
        // A reset leaves the shot count as it was, so without this the second pass would start
        // from the first one's count.
        player.shotTimer = 0;
        Input::setFocused(focused);
        hold({Key::D, Key::Up});
        const std::vector<int> shots = shotSteps(22);
        if (focused) {
            EXPECT_GT(player.position.x, 640.f);
            EXPECT_TRUE(player.firing);
            EXPECT_EQ(shots, (std::vector<int>{11, 22}));
        } else {
            EXPECT_EQ(player.position, sf::Vector2f(640.f, 480.f));
            EXPECT_EQ(player.velocity, sf::Vector2f(0.f, 0.f));
            EXPECT_FALSE(player.firing);
            EXPECT_TRUE(shots.empty());
            // Without focus the arrow key does not even advance the count.
            EXPECT_EQ(player.shotTimer, 0);
        }
    }
}

TEST_F(PlayerTest, FocusLostMidHoldStopsThrustAndFireOnTheNextStep) {
    hold({Key::D, Key::Up});
    steps(10);
    // Ten steps of thrust, and the shot count one step short of the first shot.
    ASSERT_FLOAT_EQ(player.velocity.x, 5.f);
    ASSERT_EQ(player.shotTimer, 10);

    Input::setFocused(false);
    steps(1);
    EXPECT_FALSE(player.firing);
    // Drag, as when D is let go: the ship coasts to rest instead of stopping dead.
    EXPECT_FLOAT_EQ(player.velocity.x, 4.5f);
    EXPECT_TRUE(recorder.named(msg::CreateBullet.id).empty());
    EXPECT_TRUE(shotSteps(30).empty());
    // From 4.5 seven steps of drag lead to 1, and the eighth drops it to rest, well within the
    // thirty.
    EXPECT_EQ(player.velocity.x, 0.f);

    // The same keys, still held, count again once the window has the focus back.
    Input::setFocused(true);
    // The count stayed at 10 while the focus was away, so the first step back shoots at once.
    EXPECT_EQ(shotSteps(1), (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(player.velocity.x, 0.5f);
}

TEST_F(PlayerTest, TheControllerSteersAndFiresWithoutTheFocus) {
    Input::setFocused(false);
    input.connect();
    input.setAxis(sf::Joystick::X, 100.f);
    input.setAxis(Input::RightStickHorizontal, 100.f);
    // One step is enough: the stick sets the velocity directly, full deflection being top speed,
    // without the gradual thrust of the keys.
    steps(1);
    EXPECT_FLOAT_EQ(player.velocity.x, 8.f);
    EXPECT_TRUE(player.firing);
    EXPECT_FLOAT_EQ(player.aimAngle, 90.f);
}
