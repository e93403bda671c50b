/*
 * Steps tweens one advance() at a time and compares what each call returns with tabulated results.
 * A Tween is filled in as kind, time, start, change and duration, so a curve runs from start to
 * start plus change. Each advance() moves time on by one and then evaluates the curve, which makes
 * the first call already the value at time 1. The remaining tests cover the ends of the range: an
 * exact landing, kinds that do not exist and a duration of zero.
 */
#include "entities/Tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// A call number counts advance() calls from 1. Numbers must rise within a case, because the test
// only steps forward; a repeated number would compare the initial 0.
struct Expected {
    int call;
    float value;
};

struct TweenCase {
    const char* name;
    Tween tween;
    // The last entry must lie at or past the duration, or the closing check on time fails. Entries
    // one call past it, such as 5 of 4, show that the value then holds.
    std::vector<Expected> values;
};

// Values from the curve formulas, worked out by hand or in double precision elsewhere.
const std::vector<TweenCase> Cases = {
    {"Linear",
     {EaseKind::Linear, 0.f, 0.f, 100.f, 4.f},
     {{1, 25}, {2, 50}, {3, 75}, {4, 100}, {5, 100}}},
    {"QuadInOut worked",
     {EaseKind::QuadInOut, 0.f, 0.f, 100.f, 4.f},
     {{1, 12.5f}, {2, 50}, {3, 87.5f}, {4, 100}}},
    {"BounceOut marker",
     {EaseKind::BounceOut, 0.f, 100.f, -80.f, 60.f},
     {{30, 38.75f}, {60, 20}, {61, 20}}},
    {"ExpoOut never quite arrives",
     {EaseKind::ExpoOut, 0.f, 1800.f, -1620.f, 100.f},
     {{100, 181.58203125f}, {101, 181.58203125f}}},
    {"QuadIn", {EaseKind::QuadIn, 0.f, 0.f, 100.f, 10.f}, {{3, 9}, {7, 49}, {10, 100}}},
    {"QuadOut", {EaseKind::QuadOut, 0.f, 0.f, 100.f, 10.f}, {{3, 51}, {7, 91}, {10, 100}}},
    {"QuadInOut", {EaseKind::QuadInOut, 0.f, 0.f, 100.f, 10.f}, {{3, 18}, {7, 82}, {10, 100}}},
    {"ExpoIn", {EaseKind::ExpoIn, 0.f, 0.f, 100.f, 10.f}, {{3, 0.78125f}, {7, 12.5f}, {10, 100}}},
    {"ExpoOut",
     {EaseKind::ExpoOut, 0.f, 0.f, 100.f, 10.f},
     {{3, 87.5f}, {7, 99.21875f}, {10, 99.90234f}}},
    {"ExpoInOut",
     {EaseKind::ExpoInOut, 0.f, 0.f, 100.f, 10.f},
     {{3, 3.125f}, {7, 96.875f}, {10, 99.95117f}}},
    {"BackIn",
     {EaseKind::BackIn, 0.f, 0.f, 100.f, 10.f},
     {{3, -8.01995f}, {7, 9.28677f}, {10, 100}}},
    {"BackOut",
     {EaseKind::BackOut, 0.f, 0.f, 100.f, 10.f},
     {{3, 90.71323f}, {7, 108.01995f}, {10, 100}}},
    {"BackInOut",
     {EaseKind::BackInOut, 0.f, 0.f, 100.f, 10.f},
     {{3, -7.88335f}, {7, 107.88335f}, {10, 100}}},
    {"ElasticOut",
     {EaseKind::ElasticOut, 0.f, 0.f, 100.f, 10.f},
     {{1, 117.67767f}, {3, 101.10485f}, {9, 100.00027f}, {10, 100}}},
    {"ElasticOut from a start",
     {EaseKind::ElasticOut, 0.f, 50.f, 100.f, 10.f},
     {{1, 167.67767f}, {3, 151.10485f}, {10, 150}}},
    {"BounceOut",
     {EaseKind::BounceOut, 0.f, 0.f, 100.f, 10.f},
     {{1, 7.5625f}, {3, 68.0625f}, {7, 93.0625f}, {9, 98.8125f}, {10, 100}}},
};
} // namespace

TEST(Tween, EveryCurveGivesItsValuesCallByCall) {
    for (const TweenCase& c : Cases) {
        // A copy, since advance() changes the tween and the table is const.
        Tween tween = c.tween;
        int calls = 0;
        for (const Expected& expected : c.values) {
            float value = 0.f;
            // For calls 3 and 7 this makes three steps, then four more.
            while (calls < expected.call) {
                value = tween.advance();
                ++calls;
            }
            EXPECT_NEAR(value, expected.value, 1e-3f) << c.name << ", call " << expected.call;
        }
        EXPECT_EQ(tween.time, tween.duration) << c.name;
    }
}

TEST(Tween, ElasticOutEndsExactlyOnTarget) {
    Tween tween{EaseKind::ElasticOut, 0.f, 3.f, 0.1f, 7.f};
    float value = 0.f;
    for (int i = 0; i < 7; ++i) {
        value = tween.advance();
    }
    // Compared without tolerance, so landing within the table's 1e-3 would not be enough.
    EXPECT_EQ(value, 3.f + 0.1f);
}

TEST(Tween, UnknownKindGivesMinusOneAndStillSteps) {
    for (int kind : {-1, 12, 99}) {
        Tween tween{kind, 0.f, 5.f, 10.f, 3.f};
        EXPECT_EQ(tween.advance(), -1.f) << kind;
        EXPECT_EQ(tween.advance(), -1.f) << kind;
        // Two calls of three possible, so time has moved without reaching the duration.
        EXPECT_EQ(tween.time, 2.f) << kind;
    }
}

// Dividing time by a zero duration would give NaN, hence the finite check. Every kind must return
// 40 - 15 = 25, even ExpoOut, which stops short of its target when it has a duration.
TEST(Tween, NoDurationMeansAlreadyAtTheEnd) {
    for (int kind = 0; kind < EaseKind::Count; ++kind) {
        Tween tween{kind, 0.f, 40.f, -15.f, 0.f};
        const float value = tween.advance();
        EXPECT_TRUE(std::isfinite(value)) << kind;
        EXPECT_EQ(value, 25.f) << kind;
        EXPECT_EQ(tween.time, 0.f) << kind;
    }
}
