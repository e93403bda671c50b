/*
 * Turns bus messages into changes of the window, the current screen and the overlay flag that the
 * main loop reads on its next pass.
 */
#include "app/Game.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"

#include <SFML/Window/Event.hpp>

bool Game::receive(Message& message) {
    if (message.id == msg::KeyPressed.id) {
        const auto* event = message.getParam<sf::Event>(param::Event);
        if (event != nullptr && event->key.code == sf::Keyboard::F12) {
            showFps = !showFps;
        }
    } else if (message.id == msg::CloseGame.id) {
        // The frame in progress still runs to its end; run then finds the window closed and leaves
        // its loop.
        window.close();
    } else if (message.id == msg::FullscreenChanged.id) {
        // Without a value the present window stays; with one it is created anew.
        if (const auto* fullscreen = message.getParam<bool>(param::Value)) {
            createWindow(*fullscreen);
        }
    } else if (message.id == msg::PlayGame.id || message.id == msg::ResumeGame.id) {
        // one-name: ScreenSwitchMessages -- mull-ignore-next: cxx_remove_void_call
        states.switchTo(screen::Play);
    } else if (message.id == msg::PauseGame.id) {
        // one-name: ScreenSwitchMessages -- mull-ignore-next: cxx_remove_void_call
        states.switchTo(screen::Menu);
    }
    return false;
}
