/*
 * Creates the window in one of two shapes, then sets how it reports keys and sticks.
 */
#include "app/GameWindow.hpp"

#include "entities/Geometry.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

namespace {
constexpr unsigned BitsPerPixel = 32;
constexpr float JoystickThreshold = 0.25f;
} // namespace

void openGameWindow(sf::RenderWindow& window, const sf::String& title, bool fullscreen) {
    sf::ContextSettings settings;
    settings.antialiasingLevel = GameWindowAntialiasing;
    if (fullscreen) {
        // Taking the desktop's own mode without a border leaves the display's resolution alone;
        // create first closes a window that is already open.
        window.create(sf::VideoMode::getDesktopMode(), title, sf::Style::None, settings);
    } else {
        window.create(sf::VideoMode(static_cast<unsigned>(geo::ArenaWidth),
                                    static_cast<unsigned>(geo::ArenaHeight), BitsPerPixel),
                      title, sf::Style::Titlebar | sf::Style::Close, settings);
    }
    // Both settings belong to the window and are lost with it.
    window.setKeyRepeatEnabled(false);
    // SFML's axes run from -100 to 100, so this is a quarter of one unit.
    window.setJoystickThreshold(JoystickThreshold);
}
