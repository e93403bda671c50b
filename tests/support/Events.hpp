#pragma once

#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"

#include <SFML/Window/Event.hpp>

// Window events as SFML delivers them, and the messages the shell turns them into, for every
// test program that plays a screen or the shell by hand.
namespace testevents {
inline sf::Event keyEvent(sf::Keyboard::Key code,
                          sf::Event::EventType type = sf::Event::KeyPressed) {
    sf::Event event{};
    event.type = type;
    event.key.code = code;
    return event;
}

inline sf::Event buttonEvent(unsigned button) {
    sf::Event event{};
    event.type = sf::Event::JoystickButtonPressed;
    event.joystickButton.joystickId = 0;
    event.joystickButton.button = button;
    return event;
}

inline sf::Event axisEvent(sf::Joystick::Axis axis, float position) {
    sf::Event event{};
    event.type = sf::Event::JoystickMoved;
    event.joystickMove.joystickId = 0;
    event.joystickMove.axis = axis;
    event.joystickMove.position = position;
    return event;
}

inline sf::Event mouseMoveEvent(int x, int y) {
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

// An event that carries nothing but its type.
inline sf::Event eventOfType(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

// The message the window's event translation would send for this event.
inline void sendInput(MessageBus& bus, const char* name, const sf::Event& event) {
    Message message(name);
    message.setParam(param::Event, event);
    bus.send(message);
}

inline void pressKey(MessageBus& bus, sf::Keyboard::Key code) {
    sendInput(bus, msg::KeyPressed, keyEvent(code));
}

inline void pressButton(MessageBus& bus, unsigned button) {
    sendInput(bus, msg::ButtonPressed, buttonEvent(button));
}

inline void moveStick(MessageBus& bus, sf::Joystick::Axis axis, float position) {
    sendInput(bus, msg::JoystickMoved, axisEvent(axis, position));
}
} // namespace testevents
