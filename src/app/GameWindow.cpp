#include "app/GameWindow.hpp"

#include "entities/Geometry.hpp"
#include "platform/Desktop.hpp"
#include "platform/WindowPlacement.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

namespace {
constexpr unsigned BitsPerPixel = 32;
constexpr float JoystickThreshold = 0.25f;

sf::VideoMode windowedMode() {
    return sf::VideoMode(static_cast<unsigned>(geo::ArenaWidth),
                         static_cast<unsigned>(geo::ArenaHeight), BitsPerPixel);
}

// The primary monitor's size: on a desktop of several monitors the X screen is all of them.
sf::VideoMode fullscreenMode(const ScreenRect& monitor) {
    return sf::VideoMode(static_cast<unsigned>(monitor.width),
                         static_cast<unsigned>(monitor.height), BitsPerPixel);
}

// SFML centres a new window across the whole X screen, with the height reckoned from its width,
// and tells the window manager to keep it there; the game moves it where the player looks.
void placeOnMonitor(sf::RenderWindow& window, const ScreenRect& monitor, bool fullscreen) {
    if (fullscreen) {
        window.setPosition({monitor.x, monitor.y});
        Desktop::askFullscreen(window.getSystemHandle());
        return;
    }
    const FrameExtents frame = Desktop::frameOnceShown(window.getSystemHandle());
    const sf::Vector2u inside = window.getSize();
    window.setPosition(WindowPlacement::centredFrame(
        monitor, {static_cast<int>(inside.x), static_cast<int>(inside.y)}, frame));
}
} // namespace

void openGameWindow(sf::RenderWindow& window, const sf::String& title, bool fullscreen) {
    const ScreenRect monitor = Desktop::primaryMonitor();
    sf::ContextSettings settings;
    settings.antialiasingLevel = GameWindowAntialiasing;
    if (fullscreen) {
        window.create(fullscreenMode(monitor), title, sf::Style::None, settings);
    } else {
        window.create(windowedMode(), title, sf::Style::Titlebar | sf::Style::Close, settings);
    }
    // Both settings belong to the window and are lost with it.
    window.setKeyRepeatEnabled(false);
    window.setJoystickThreshold(JoystickThreshold);
    placeOnMonitor(window, monitor, fullscreen);
}
