#include "platform/Input.hpp"

namespace {
class DeviceInput : public InputSource {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override {
        return sf::Keyboard::isKeyPressed(key);
    }
    bool isJoystickConnected(unsigned joystick) const override {
        return sf::Joystick::isConnected(joystick);
    }
    float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const override {
        return sf::Joystick::getAxisPosition(joystick, axis);
    }
};

const DeviceInput devices;
const InputSource* current = &devices;
bool windowFocused = true;
} // namespace

namespace Input {
bool isKeyPressed(sf::Keyboard::Key key) {
    // Without the focus the source is not even asked: its answer would be about keys that
    // belong to another program.
    return windowFocused && current->isKeyPressed(key);
}

bool isJoystickConnected(unsigned joystick) {
    return current->isJoystickConnected(joystick);
}

float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) {
    return current->getAxisPosition(joystick, axis);
}

sf::Vector2f rightStick(unsigned joystick) {
    return {current->getAxisPosition(joystick, RightStickHorizontal),
            current->getAxisPosition(joystick, RightStickVertical)};
}

void setSource(const InputSource* source) {
    current = source != nullptr ? source : &devices;
}

void setFocused(bool focused) {
    windowFocused = focused;
}

bool hasFocus() {
    return windowFocused;
}
} // namespace Input
