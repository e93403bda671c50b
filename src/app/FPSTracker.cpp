#include "app/FPSTracker.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <string>

namespace {
const sf::Color Magenta(255, 0, 255, 200);
const sf::Color Red(255, 0, 0, 200);
const sf::Vector2f TextPosition(10.f, 48.f);
constexpr unsigned TextSize = 16;
constexpr float TextRefreshSeconds = 0.2f;
constexpr float SampleSeconds = 0.035f;
constexpr std::size_t MaxBars = 15;
constexpr float BarWidth = 2.f;
constexpr float BarSpacing = 3.f;
constexpr float BarLeft = 10.f;
constexpr float BarBaseline = 32.f;
constexpr int GoodFrameRate = 60;
constexpr int ScaleCeiling = 10000;
// A bar at the running maximum rate stands about 60 x 0.3 = 18 pixels high.
constexpr float HeightScaleNumerator = 60.f;
constexpr double HeightPerFrameRate = 0.3;
// A steady one frame per second would otherwise lower the scale to 0 and divide by it.
constexpr float MinGraphScale = 1.f;
// One microsecond, the clock's resolution, bounds the rate of an unmeasurably short frame.
constexpr double MaxFrameRate = 1000000.0;
} // namespace

FPSTracker::FPSTracker() {
    // one-name: CreatesItsTextAtTheTopLeft -- mull-ignore-next: cxx_remove_void_call
    createText(Magenta, "0", FpsText, TextPosition, asset::FontMono, TextSize, TextAlign::Left);
}

int FPSTracker::frameRate(double frameSeconds) {
    // equivalent: a frame of 1 us reads 1000000 either way -- mull-ignore-next: cxx_gt_to_ge
    if (!(frameSeconds > 1.0 / MaxFrameRate)) {
        return static_cast<int>(MaxFrameRate);
    }
    return static_cast<int>(1.0 / frameSeconds);
}

void FPSTracker::update(double frameSeconds) {
    if (textRefreshClock.getElapsedTime().asSeconds() >= TextRefreshSeconds) {
        refreshText(frameSeconds);
    }
    if (sampleClock.getElapsedTime().asSeconds() >= SampleSeconds) {
        addBar(frameSeconds);
    }
}

void FPSTracker::refreshText(double frameSeconds) {
    // one-name: ReadsTheTruncatedRateOfTheLastFrame -- mull-ignore-next: cxx_remove_void_call
    setTextString(FpsText, std::to_string(frameRate(frameSeconds)), TextAlign::Left);
    textRefreshClock.restart();
}

void FPSTracker::addBar(double frameSeconds) {
    const int fps = frameRate(frameSeconds);
    // equivalent: a rate equal to the scale keeps it -- mull-ignore-next: cxx_gt_to_ge
    if (static_cast<float>(fps) > graphScale && fps < ScaleCeiling) {
        graphScale = static_cast<float>(fps);
    }
    // Each bar lowers the scale by 1, so an old peak fades: from 100, a 60 fps bar divides by 99
    // and stands 60 / 99 x 18, about 10.9 pixels high.
    graphScale = std::max(graphScale - 1.f, MinGraphScale);
    const float height =
        static_cast<float>((HeightScaleNumerator / graphScale) * (fps * HeightPerFrameRate));

    sf::RectangleShape bar(sf::Vector2f(BarWidth, height));
    bar.setOrigin(0.f, height);
    bar.setPosition(BarLeft + BarSpacing * static_cast<float>(bars.size()), BarBaseline);
    bar.setFillColor(fps >= GoodFrameRate ? Magenta : Red);
    bars.push_back(bar);

    // The sixteenth bar lands at x = 55; dropping the oldest and shifting the rest by 3 brings it
    // to 52, the last slot.
    if (bars.size() > MaxBars) {
        bars.pop_front();
        for (auto& shifted : bars) {
            shifted.move(-BarSpacing, 0.f);
        }
    }
    sampleClock.restart();
}

void FPSTracker::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    // one-name: DrawsTheNumberAndBarsStandingOnTheBaseline -- mull-ignore-next: cxx_remove_void_call
    target.draw(getText(FpsText), states);
    for (const auto& bar : bars) {
        target.draw(bar, states);
    }
}
