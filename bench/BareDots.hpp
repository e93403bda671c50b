#pragma once

#include <SFML/Graphics/CircleShape.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// SFML's own share of the particles' step, with nothing of the game around it: as many dots as
// a scene has particles, each a circle of radius 5 with 30 points in a deque as the play screen
// keeps them, moved and given a new fill colour every step. Measured beside the scenes, it shows
// what SFML's vertex colouring costs bare at each size.
class BareDots {
public:
    BareDots(std::string name, std::size_t count);
    BareDots(const BareDots&) = delete;
    BareDots& operator=(const BareDots&) = delete;

    // Runs `steps` steps and returns the cost of each in microseconds of the thread's time.
    std::vector<double> stepWindow(int steps);
    const std::string& name() const { return dotsName; }

private:
    void step();

    std::string dotsName;
    std::deque<sf::CircleShape> dots;
    int age = 0;
};
