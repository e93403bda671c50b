#pragma once

#include <SFML/System/String.hpp>

namespace sf {
class RenderWindow;
}

// Asked of the graphics driver, which may grant less (the benchmark reports both).
constexpr unsigned GameWindowAntialiasing = 8;

// Opens (or reopens) the game's window: the arena's size with a title bar and a close button,
// centred on the primary monitor, or borderless and fullscreen on exactly that monitor;
// antialiasing, no key repeat, the sticks' dead zone.
// The benchmark opens its window here too, so it measures the window players get.
void openGameWindow(sf::RenderWindow& window, const sf::String& title, bool fullscreen);
