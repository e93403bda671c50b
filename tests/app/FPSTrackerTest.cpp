/*
 * Drives the frame-rate overlay with a hand-moved clock and made-up frame times, then reads the
 * text registry, its bars and its graphScale. The clock decides when an update refreshes the
 * number or adds a bar, while the frame time given to update decides the rate, so a test can vary
 * one without the other. The text and font registries outlive the tracker, so the fixture empties
 * them once it is gone.
 */
#include "app/FPSTracker.hpp"
#include "resources/FontCache.hpp"
#include "resources/TextRegistry.hpp"
#include "support/ManualTime.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
struct Overlay : public ::testing::Test {
    ManualTime time;
    std::unique_ptr<FPSTracker> tracker;

    void SetUp() override { tracker = std::make_unique<FPSTracker>(); }
    void TearDown() override {
        tracker.reset();
        clearTexts();
        clearFonts();
    }
    // One update after both of the overlay's clocks have run out.
    void sample(double frameSeconds) {
        // 0.2 s is the longer of the two waits, the number's; a bar needs only 35 ms.
        time.advance(0.2f);
        tracker->update(frameSeconds);
    }
    std::string shown() const { return getText(FPSTracker::FpsText).getString(); }
};

TEST_F(Overlay, CreatesItsTextAtTheTopLeft) {
    ASSERT_TRUE(hasText(FPSTracker::FpsText));
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(getText(FPSTracker::FpsText).getPosition(), sf::Vector2f(10.f, 48.f));
    EXPECT_EQ(getText(FPSTracker::FpsText).getCharacterSize(), 16u);
    EXPECT_EQ(getText(FPSTracker::FpsText).getFillColor(), sf::Color(255, 0, 255, 200));
}

TEST_F(Overlay, ReadsTheTruncatedRateOfTheLastFrame) {
    struct Case {
        float frameSeconds;
        std::string text;
        sf::Color bar;
    };
    const sf::Color magenta(255, 0, 255, 200);
    const sf::Color red(255, 0, 0, 200);
    // The frame time arrives as a float, as the main loop measures it.
    for (const Case& c :
         {Case{0.016666f, "60", magenta}, Case{0.016667f, "59", red}, Case{0.001f, "999", magenta},
          Case{0.033333f, "30", red}, Case{1.5f, "0", red}}) {
        // 0.001f widens to a little more than 0.001, so its rate is just under 1000 and truncates
        // to 999. Likewise 1 / 0.016667 is about 59.999, which shows 59 and turns the bar red.
        sample(static_cast<double>(c.frameSeconds));
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(tracker->bars.back().getFillColor(), c.bar) << c.text;
    }
}

TEST_F(Overlay, KeepsFifteenBarsSlidingLeft) {
    // One sample more than the row holds, so it must close up again: index 0 at x = 10, index 14
    // at x = 52.
    for (int i = 0; i < 16; ++i) {
        sample(1.0 / 60.0);
    }
    ASSERT_EQ(tracker->bars.size(), 15u);
    for (std::size_t i = 0; i < tracker->bars.size(); ++i) {
        EXPECT_FLOAT_EQ(tracker->bars[i].getPosition().x, 10.f + 3.f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(tracker->bars[i].getPosition().y, 32.f);
    }
}

TEST_F(Overlay, GraphScaleSettlesJustBelowASteadyRate) {
    // The scale loses one per sample from 100, so it needs about 41 samples to reach 59. From
    // there the rate of 60 lifts it and the loss brings it back to 59 each time.
    for (int i = 0; i < 60; ++i) {
        sample(0.016666);
    }
    EXPECT_FLOAT_EQ(tracker->graphScale, 59.f);
    const sf::Vector2f size = tracker->bars.back().getSize();
    EXPECT_NEAR(size.y, 18.f * 60.f / 59.f, 0.01f);
    EXPECT_FLOAT_EQ(tracker->bars.back().getOrigin().y, size.y);
}

TEST_F(Overlay, VeryHighRatesNeverRaiseTheScale) {
    // Each sample takes one off the scale: 100 falls to 99, then 98. The rate of 5000 lifts it to
    // 5000 first, and the loss leaves 4999.
    sample(1.0 / 20000.0);
    EXPECT_FLOAT_EQ(tracker->graphScale, 99.f);
    sample(1.0 / 10000.0);
    EXPECT_FLOAT_EQ(tracker->graphScale, 98.f) << "10000 is already too high";
    sample(1.0 / 5000.0);
    EXPECT_FLOAT_EQ(tracker->graphScale, 4999.f);
}

TEST_F(Overlay, AddsABarEveryThirtyFiveMilliseconds) {
    sample(1.0 / 60.0);
    ASSERT_EQ(tracker->bars.size(), 1u);
    // 20 ms and then 15 ms make 35 ms since the last bar, so the update in between must not
    // restart the clock.
    time.advance(0.020f);
    tracker->update(1.0 / 60.0);
    EXPECT_EQ(tracker->bars.size(), 1u) << "20 ms after the last bar";
    time.advance(0.015f);
    tracker->update(1.0 / 60.0);
    EXPECT_EQ(tracker->bars.size(), 2u) << "35 ms after the last bar";
}

TEST_F(Overlay, RefreshesTheNumberAtMostFiveTimesASecond) {
    sample(0.01);
    EXPECT_EQ(shown(), "100");
    time.advance(0.1f);
    tracker->update(0.02);
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(tracker->bars.size(), 2u) << "bars keep their own faster pace";
    // The number shows the refreshing frame's own rate, 1 / 0.02 = 50, not a mean with the earlier
    // 100.
    time.advance(0.1f);
    tracker->update(0.02);
    EXPECT_EQ(shown(), "50");
}

TEST_F(Overlay, SlowFramesKeepTheScalePositiveAndTheBarsFinite) {
    // 1 frame per second, then frames over a second (rate 0), far past where the scale would hit 0.
    for (const double frameSeconds : {0.75, 1.5}) {
        for (int i = 0; i < 150; ++i) {
            sample(frameSeconds);
            ASSERT_GE(tracker->graphScale, 1.f) << frameSeconds << " s, sample " << i;
            const float height = tracker->bars.back().getSize().y;
            // A scale of 0 would make the height infinite, or NaN for a rate of 0.
            ASSERT_TRUE(std::isfinite(height) && height >= 0.f)
                << frameSeconds << " s, sample " << i;
        }
    }
    EXPECT_EQ(tracker->bars.back().getSize().y, 0.f);
}

TEST_F(Overlay, DrawsTheNumberAndBarsStandingOnTheBaseline) {
    sample(1.0 / 60.0);
    sample(1.0 / 30.0);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(80, 64));
    target.clear(sf::Color::Black);
    target.draw(*tracker);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    // Each colour's alpha of 200 over black.
    const auto near = [](sf::Color a, sf::Color b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    EXPECT_TRUE(near(image.getPixel(10, 30), sf::Color(200, 0, 200))) << "the 60 fps bar";
    EXPECT_TRUE(near(image.getPixel(13, 30), sf::Color(200, 0, 0))) << "the 30 fps bar";
    EXPECT_EQ(image.getPixel(10, 33), sf::Color::Black) << "bars grow upward from y = 32";
    EXPECT_EQ(image.getPixel(12, 30), sf::Color::Black) << "bars are 2 pixels wide, 3 apart";
    int numberPixels = 0;
    for (unsigned y = 36; y < 64; ++y) {
        for (unsigned x = 10; x < 80; ++x) {
            // Each match adds 1. Starting at y = 36 keeps the bars, which end at 32, out of the
            // count.
            numberPixels += image.getPixel(x, y).r > 100 && image.getPixel(x, y).b > 100;
        }
    }
    EXPECT_GT(numberPixels, 10) << "the number, magenta, around y = 48";
}

TEST_F(Overlay, AFrameTooShortToMeasureShowsAFiniteRate) {
    // Dividing by 0 would give infinity, which has no integer value, so times of zero or below get
    // a fixed rate instead.
    sample(0.0);
    EXPECT_EQ(shown(), "1000000");
    EXPECT_EQ(FPSTracker::frameRate(0.0), 1000000);
    EXPECT_EQ(FPSTracker::frameRate(-1.0), 1000000);
    EXPECT_EQ(FPSTracker::frameRate(0.5), 2);
}
} // namespace
