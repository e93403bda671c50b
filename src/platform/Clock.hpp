#pragma once

#include <SFML/System/Time.hpp>

// A stopwatch with sf::Clock's interface that reads the TimeSource, so tests can hold it still.
class Clock {
public:
    Clock();
    sf::Time getElapsedTime() const;
    sf::Time restart();

private:
    sf::Time started;
};
