/*
 * Checks the conversions between compass-style headings and vectors, and the clamp that holds a
 * point inside the arena. Headings are in degrees, with 0 up and 90 right, so y grows downwards.
 * Each table row is one independent case.
 */
#include "entities/Geometry.hpp"

#include <gtest/gtest.h>

TEST(Geometry, HeadingsPointUpAndTurnClockwise) {
    struct HeadingCase {
        float heading;
        sf::Vector2f direction;
    };
    const HeadingCase cases[] = {
        {0.f, {0.f, -1.f}}, {90.f, {1.f, 0.f}}, {180.f, {0.f, 1.f}}, {270.f, {-1.f, 0.f}}};
    const sf::Vector2f from(100.f, 100.f);
    for (const HeadingCase& c : cases) {
        const sf::Vector2f unit = geo::headingVector(c.heading);
        EXPECT_NEAR(unit.x, c.direction.x, 1e-6f) << c.heading;
        EXPECT_NEAR(unit.y, c.direction.y, 1e-6f) << c.heading;
        // The round trip: 90 degrees gives (1, 0), so the target is (150, 100) and the heading
        // back must be 90. Left has to come back as 270, not -90.
        const float back = geo::headingTowards(from, from + c.direction * 50.f);
        EXPECT_NEAR(back, c.heading, 1e-4f) << c.heading;
    }
    EXPECT_FLOAT_EQ(geo::distance({0.f, 0.f}, {3.f, 4.f}), 5.f);
}

TEST(Geometry, ClampPutsPointsBackOnTheEdges) {
    struct ClampCase {
        sf::Vector2f in;
        sf::Vector2f out;
    };
    const ClampCase cases[] = {{{-3.f, 800.f}, {0.f, 720.f}},
                               {{1300.f, -1.f}, {1280.f, 0.f}},
                               {{1280.f, 720.f}, {1280.f, 720.f}},
                               {{640.f, 360.f}, {640.f, 360.f}}};
    for (const ClampCase& c : cases) {
        sf::Vector2f point = c.in;
        geo::clampToArena(point);
        EXPECT_EQ(point, c.out) << c.in.x << ", " << c.in.y;
    }
}
