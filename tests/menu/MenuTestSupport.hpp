#pragma once

#include "menu/MenuState.hpp"
#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace menutest {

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

inline std::string shownString(const std::string& textName) {
    return getText(textName).getString().toAnsiString();
}

inline sf::Color shownColour(const std::string& textName) {
    return getText(textName).getFillColor();
}

// The text name of the element focused on the page the menu shows; empty when none.
inline std::string focusedName(MenuState& menu) {
    MenuPage* shown = menu.page(menu.currentPage);
    const GuiElement* focused = shown != nullptr ? shown->focusedElement() : nullptr;
    return focused != nullptr ? focused->textName : std::string();
}

// Asking the bank registers the sound, so an effect never asked for counts as silent.
inline bool isPlaying(const std::string& path) {
    if (!soundRegistered(path)) {
        return false;
    }
    const sf::Sound* sound = getSound(path);
    return sound != nullptr && sound->getStatus() == sf::SoundSource::Playing;
}

// Every test starts from the game's first-run audio settings and an empty text registry.
inline void resetRegistries() {
    clearTexts();
    clearSounds();
    setSoundMuted(false);
    setSoundVolume(75);
}

} // namespace menutest
