#pragma once

#include <SFML/System/Time.hpp>

#include <functional>
#include <vector>

namespace sf {
class RenderWindow;
}

// Frame times of the real window in slices: a run of empty frames (events, clear, display) or
// of scene frames (the same plus drawing the scene). Each slice's first frame is dropped, since
// it still pays for the switch.
class FrameBench {
public:
    explicit FrameBench(sf::RenderWindow& window) : window(window) {}

    // Milliseconds per frame of one slice of empty frames.
    std::vector<double> emptySlice(sf::Time length);
    // Milliseconds per frame of one slice in which `drawScene` draws the whole frame.
    std::vector<double> sceneSlice(sf::Time length, const std::function<void()>& drawScene);

private:
    std::vector<double> slice(sf::Time length, const std::function<void()>& drawFrame);
    void pollEvents();

    sf::RenderWindow& window;
};
