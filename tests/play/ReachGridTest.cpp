#include "play/ReachGrid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {
// -200 to 1480 across and -200 to 920 down: the arena and well beyond each border.
float anywhere(int span) {
    return static_cast<float>(std::rand() % (span + 400)) - 200.f + 0.25f * (std::rand() % 4);
}

struct Thing {
    sf::Vector2f centre;
    float reach;
};

// What the grid stands in for: every thing, in order, whose reach holds the point along both axes.
std::vector<std::size_t> inReach(const std::vector<Thing>& things, const sf::Vector2f& point) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < things.size(); ++i) {
        if (std::fabs(point.x - things[i].centre.x) <= things[i].reach &&
            std::fabs(point.y - things[i].centre.y) <= things[i].reach) {
            found.push_back(i);
        }
    }
    return found;
}

// The point's candidates that are in fact in reach: those the caller's own test keeps.
std::vector<std::size_t> keptFrom(const ReachGrid& grid, const std::vector<Thing>& things,
                                  const sf::Vector2f& point) {
    std::vector<std::size_t> kept;
    for (const std::size_t i : grid.near(point)) {
        if (std::fabs(point.x - things[i].centre.x) <= things[i].reach &&
            std::fabs(point.y - things[i].centre.y) <= things[i].reach) {
            kept.push_back(i);
        }
    }
    return kept;
}
} // namespace

// Whatever the things' places and reaches, in the arena or beyond it, a point's cell holds every
// thing in reach of it, in the order filed: the first in reach is the first of all.
TEST(ReachGrid, APointsCellHoldsEveryThingInReachInOrder) {
    std::srand(11);
    ReachGrid grid;
    for (int round = 0; round < 20; ++round) {
        std::vector<Thing> things;
        grid.clear();
        const int count = 1 + std::rand() % 100;
        for (int i = 0; i < count; ++i) {
            things.push_back({{anywhere(1280), anywhere(720)}, 15.f + std::rand() % 80});
            grid.file(things.size() - 1, things.back().centre, things.back().reach);
        }
        for (int p = 0; p < 500; ++p) {
            const sf::Vector2f point(anywhere(1280), anywhere(720));
            ASSERT_EQ(keptFrom(grid, things, point), inReach(things, point))
                << "round " << round << ", point " << point.x << ", " << point.y;
        }
        // Points right on the edge of a reach, where a rounding could lose them.
        for (const Thing& thing : things) {
            for (const sf::Vector2f& edge : {thing.centre + sf::Vector2f(thing.reach, 0.f),
                                             thing.centre - sf::Vector2f(0.f, thing.reach)}) {
                ASSERT_EQ(keptFrom(grid, things, edge), inReach(things, edge)) << "round " << round;
            }
        }
    }
}

TEST(ReachGrid, PlacesThatAreNotNumbersAreInNoReach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ReachGrid grid;
    grid.file(0, {nan, 100.f}, 50.f);
    grid.file(1, {100.f, inf}, 50.f);
    grid.file(2, {100.f, 100.f}, nan);
    grid.file(3, {100.f, 100.f}, 50.f);
    EXPECT_EQ(grid.near({100.f, 100.f}), std::vector<std::size_t>{3});
    EXPECT_TRUE(grid.near({nan, 100.f}).empty());
    EXPECT_TRUE(grid.near({-inf, 100.f}).empty());
    // Far beyond the border, a point is in the border's cell.
    grid.clear();
    grid.file(4, {1e30f, -1e30f}, 50.f);
    EXPECT_EQ(grid.near({1e20f, -1e20f}), std::vector<std::size_t>{4});
    EXPECT_TRUE(grid.near({100.f, 100.f}).empty());
}

// The grid is there so that a point is tried against the things near it only: one in each
// corner of the arena, and a point by each is offered that one alone.
TEST(ReachGrid, APointIsOfferedOnlyTheThingsNearIt) {
    const std::vector<sf::Vector2f> corners = {
        {40.f, 40.f}, {1240.f, 40.f}, {40.f, 680.f}, {1240.f, 680.f}};
    ReachGrid grid;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        grid.file(i, corners[i], 50.f);
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(grid.near(corners[i]), std::vector<std::size_t>{i}) << "corner " << i;
    }
    EXPECT_TRUE(grid.near({640.f, 360.f}).empty());
}
