/*
 * Collects frame times by drawing and displaying frames until a slice has run long enough. Both
 * public methods go through slice and differ only in the draw callback they hand it. Each time
 * runs from one display's return to the next, so event polling and any wait inside display count
 * too.
 */
#include "FrameBench.hpp"

#include "entities/Palette.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <chrono>

namespace {
const sf::Color EmptyColour = palette::Background;
// A slice of very slow frames still keeps two after its first is dropped.
constexpr std::size_t MinimumFrames = 3;
} // namespace

std::vector<double> FrameBench::emptySlice(sf::Time length) {
    return slice(length, [this] { window.clear(EmptyColour); });
}

std::vector<double> FrameBench::sceneSlice(sf::Time length,
                                           const std::function<void()>& drawScene) {
    return slice(length, drawScene);
}

std::vector<double> FrameBench::slice(sf::Time length, const std::function<void()>& drawFrame) {
    using Clock = std::chrono::steady_clock;
    const auto sliceLength = std::chrono::microseconds(length.asMicroseconds());
    std::vector<double> millis;
    const auto start = Clock::now();
    auto last = start;
    for (;;) {
        pollEvents();
        drawFrame();
        window.display();
        const auto now = Clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        // Both conditions must hold: with 100 ms frames, a 150 ms slice has run its length after
        // two frames but goes on to a third.
        if (now - start >= sliceLength && millis.size() >= MinimumFrames) {
            break;
        }
    }
    if (millis.size() > 1) {
        millis.erase(millis.begin());
    }
    return millis;
}

void FrameBench::pollEvents() {
    sf::Event event;
    while (window.pollEvent(event)) {
    }
}
