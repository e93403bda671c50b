/*
 * Measures elapsed time as the difference between two TimeSource readings.
 */
#include "platform/Clock.hpp"

#include "platform/TimeSource.hpp"

Clock::Clock() : started(TimeSource::now()) {}

sf::Time Clock::getElapsedTime() const {
    return TimeSource::now() - started;
}

sf::Time Clock::restart() {
    // One reading ends this lap and starts the next, so no time is lost between them.
    const sf::Time at = TimeSource::now();
    const sf::Time elapsed = at - started;
    started = at;
    return elapsed;
}
