#include "app/Game.hpp"

#include "app/FPSTracker.hpp"
#include "app/GameWindow.hpp"
#include "menu/MenuState.hpp"
#include "platform/Input.hpp"
#include "play/GameState.hpp"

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
    openGameWindow(window, sf::String(title), fullscreen);
    // A new window starts with the focus it has now; the focus events keep it up to date.
    Input::setFocused(window.hasFocus());
}
