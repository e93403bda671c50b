#include "app/Game.hpp"

#include "app/FPSTracker.hpp"
#include "menu/MenuState.hpp"
#include "platform/Input.hpp"
#include "play/GameState.hpp"

#include <SFML/Window/VideoMode.hpp>

namespace {
constexpr unsigned AntialiasingLevel = 8;
constexpr unsigned BitsPerPixel = 32;
constexpr float JoystickThreshold = 0.25f;
} // namespace

Game::Game() {
    createWindow(false);
    bus.addReceiver(this);
    states.addState(screen::Menu,
                    std::make_unique<MenuState>(&states, &bus, static_cast<float>(width),
                                                static_cast<float>(height)));
    states.switchTo(screen::Menu);
    states.addState(screen::Play,
                    std::make_unique<GameState>(&states, &bus, static_cast<float>(width),
                                                static_cast<float>(height)));
    showFps = false;
}

Game::~Game() = default;

void Game::createWindow(bool fullscreen) {
    sf::ContextSettings settings;
    settings.antialiasingLevel = AntialiasingLevel;
    const sf::String windowTitle(title);
    if (fullscreen) {
        window.create(sf::VideoMode::getDesktopMode(), windowTitle, sf::Style::None, settings);
    } else {
        window.create(sf::VideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                    BitsPerPixel),
                      windowTitle, sf::Style::Titlebar | sf::Style::Close, settings);
    }
    // Both settings belong to the window and are lost with it.
    window.setKeyRepeatEnabled(false);
    window.setJoystickThreshold(JoystickThreshold);
    // A new window starts with the focus it has now; the focus events keep it up to date.
    Input::setFocused(window.hasFocus());
}
