#pragma once

#include <SFML/System/Time.hpp>

// Every real-time reading of the game goes through this source, so tests can hold time still
// and move it by hand instead of sleeping.
namespace TimeSource {
sf::Time now();
// Manual mode: time stands at `start` until advanced; sleeping advances it instead of blocking.
void useManual(sf::Time start = sf::Time::Zero);
void useReal();
bool isManual();
void advance(sf::Time delta);
void set(sf::Time at);
// Blocks the thread in real mode (the hit-stop); moves manual time forward otherwise.
void sleep(sf::Time duration);
} // namespace TimeSource
