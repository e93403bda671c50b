#pragma once

#include "platform/TimeSource.hpp"

// Holds the game's time still for the life of the object; tests move it with advance().
class ManualTime {
public:
    explicit ManualTime(sf::Time start = sf::seconds(1000.f)) { TimeSource::useManual(start); }
    ~ManualTime() { TimeSource::useReal(); }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    void advance(float seconds) { TimeSource::advance(sf::seconds(seconds)); }
    sf::Time now() const { return TimeSource::now(); }
};
