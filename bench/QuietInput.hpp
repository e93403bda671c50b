#pragma once

#include "platform/Input.hpp"

// No key held and no controller: the bench's scenes are built, not played, so the ship sits
// still. Installs itself as the input source while it lives.
class QuietInput : public InputSource {
public:
    QuietInput() { Input::setSource(this); }
    ~QuietInput() override { Input::setSource(nullptr); }
    QuietInput(const QuietInput&) = delete;
    QuietInput& operator=(const QuietInput&) = delete;

    bool isKeyPressed(sf::Keyboard::Key) const override { return false; }
    bool isJoystickConnected(unsigned) const override { return false; }
    float getAxisPosition(unsigned, sf::Joystick::Axis) const override { return 0.f; }
};
