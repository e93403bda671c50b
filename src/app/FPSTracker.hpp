#pragma once

#include "platform/Clock.hpp"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RectangleShape.hpp>

#include <deque>

// The frame-rate overlay: the last frame's rate as a number, refreshed five times a second,
// and a strip of up to 15 bars graphing recent rates.
class FPSTracker : public sf::Drawable {
public:
    // The name the overlay's number is registered under in the text registry.
    static constexpr const char* FpsText = "t_fps";

    FPSTracker();
    void update(double frameSeconds);

    // The rate of a single frame, truncated; a frame too short for the clock to measure reads
    // as the clock's resolution would allow instead of dividing by zero.
    static int frameRate(double frameSeconds);

    std::deque<sf::RectangleShape> bars;
    Clock textRefreshClock;
    Clock sampleClock;
    float graphScale = 100.f;

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    void refreshText(double frameSeconds);
    void addBar(double frameSeconds);
};
