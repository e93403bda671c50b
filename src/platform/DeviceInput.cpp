#include "platform/DeviceInput.hpp"

bool DeviceInput::isKeyPressed(sf::Keyboard::Key key) const {
    return sf::Keyboard::isKeyPressed(key);
}

KeySet DeviceInput::pressedKeys(const KeySet& asked) const {
    KeySet pressed;
    if (!keymap.read(asked, pressed)) {
        return InputSource::pressedKeys(asked);
    }
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        const auto key = static_cast<sf::Keyboard::Key>(k);
        if (asked.contains(key) && !KeymapReader::knows(key) && isKeyPressed(key)) {
            pressed.insert(key);
        }
    }
    return pressed;
}

bool DeviceInput::isJoystickConnected(unsigned joystick) const {
    return sf::Joystick::isConnected(joystick);
}

float DeviceInput::getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const {
    return sf::Joystick::getAxisPosition(joystick, axis);
}
