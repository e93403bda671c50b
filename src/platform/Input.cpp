#include "platform/Input.hpp"

#include "platform/DeviceInput.hpp"

namespace {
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

KeySet pressedKeys(const KeySet& asked) {
    return windowFocused ? current->pressedKeys(asked) : KeySet();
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
} // namespace Input
