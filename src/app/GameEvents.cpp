#include "app/Game.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "platform/Input.hpp"

#include <SFML/Window/Event.hpp>

void Game::handleEvents() {
    sf::Event event;
    // whole-program: tests/app/program_close_test.sh -- mull-ignore-next: cxx_replace_scalar_call
    while (window.pollEvent(event)) {
        // whole-program: tests/app/program_close_test.sh -- mull-ignore-next: cxx_remove_void_call
        translateEvent(event);
    }
}

void Game::translateEvent(const sf::Event& windowEvent) {
    // A pad's buttons and axes reach the screens in the game's numbers, whatever the pad.
    sf::Event event = windowEvent;
    if (!Input::toGameLayout(event)) {
        return;
    }
    const char* name = nullptr;
    switch (event.type) {
    case sf::Event::Closed:
        // uncovered: CloseRequestAndCloseGameCloseTheWindow -- mull-ignore-next: cxx_remove_void_call
        window.close();
        return;
    case sf::Event::KeyPressed:
        name = msg::KeyPressed;
        break;
    case sf::Event::KeyReleased:
        name = msg::KeyReleased;
        break;
    case sf::Event::MouseMoved:
        name = msg::MouseMoved;
        break;
    case sf::Event::JoystickButtonPressed:
        name = msg::ButtonPressed;
        break;
    case sf::Event::JoystickMoved:
        name = msg::JoystickMoved;
        break;
    case sf::Event::JoystickConnected:
    case sf::Event::JoystickDisconnected:
        // No message: the pad's layout is looked up again from its next event.
        // uncovered: APadPluggedInOrPulledOutTakesItsOwnLayoutAgain -- mull-ignore-next: cxx_remove_void_call
        Input::forgetPad(event.joystickConnect.joystickId);
        return;
    case sf::Event::GainedFocus:
    case sf::Event::LostFocus:
        // Only decides whether the ship hears the keyboard: no message, no pause.
        // uncovered: TheWindowsFocusEventsDecideWhetherTheShipHearsTheKeyboard -- mull-ignore-next: cxx_remove_void_call, cxx_eq_to_ne
        Input::setFocused(event.type == sf::Event::GainedFocus);
        return;
    default:
        return;
    }
    Message message(name);
    message.setParam(param::Event, event);
    if (event.type == sf::Event::MouseMoved) {
        message.setParam<int>(param::MouseX, event.mouseMove.x);
        message.setParam<int>(param::MouseY, event.mouseMove.y);
    }
    bus.send(message);
}
