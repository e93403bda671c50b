/*
 * Keeps one time state for the whole program and switches it between a running clock and a value
 * moved by hand. The functions share the instance in source(), whose real clock starts at the
 * first call to reach it and runs on during manual mode.
 */
#include "platform/TimeSource.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Sleep.hpp>

namespace {
struct Source {
    sf::Clock real;
    bool manual = false;
    sf::Time manualNow;
};

Source& source() {
    static Source instance;
    return instance;
}
} // namespace

namespace TimeSource {
sf::Time now() {
    const Source& s = source();
    return s.manual ? s.manualNow : s.real.getElapsedTime();
}

void useManual(sf::Time start) {
    source().manual = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    source().manualNow = start;
}

void useReal() {
    source().manual = false;
}

bool isManual() {
    return source().manual;
}

// Touches only the manual reading, so in real mode now() does not change.
void advance(sf::Time delta) {
    source().manualNow += delta;
}

void set(sf::Time at) {
    source().manualNow = at;
}

void sleep(sf::Time duration) {
    if (source().manual) {
        advance(duration);
    } else {
        sf::sleep(duration);
    }
}
} // namespace TimeSource
