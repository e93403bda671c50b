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
} // namespace

namespace Input {
bool isKeyPressed(sf::Keyboard::Key key) {
    return current->isKeyPressed(key);
}

bool isJoystickConnected(unsigned joystick) {
    return current->isJoystickConnected(joystick);
}

float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) {
    return current->getAxisPosition(joystick, axis);
}

void setSource(const InputSource* source) {
    current = source != nullptr ? source : &devices;
}
} // namespace Input
