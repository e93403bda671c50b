#include "app/Game.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"

#include <SFML/Window/Event.hpp>

bool Game::receive(Message& message) {
    if (message.id == msgid::KeyPressed) {
        const auto* event = message.getParam<sf::Event>(param::Event);
        if (event != nullptr && event->key.code == sf::Keyboard::F12) {
            showFps = !showFps;
        }
    } else if (message.id == msgid::CloseGame) {
        window.close();
    } else if (message.id == msgid::FullscreenChanged) {
        if (const auto* fullscreen = message.getParam<bool>(param::Value)) {
            createWindow(*fullscreen);
        }
    } else if (message.id == msgid::PlayGame || message.id == msgid::ResumeGame) {
        // one-name: ScreenSwitchMessages -- mull-ignore-next: cxx_remove_void_call
        states.switchTo(screen::Play);
    } else if (message.id == msgid::PauseGame) {
        // one-name: ScreenSwitchMessages -- mull-ignore-next: cxx_remove_void_call
        states.switchTo(screen::Menu);
    }
    return false;
}
