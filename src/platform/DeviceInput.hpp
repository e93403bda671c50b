#pragma once

#include "platform/InputSource.hpp"
#include "platform/KeymapReader.hpp"

// The real keyboard and controllers, through SFML. A set of keys is read from the X server in
// one request where there is one; SFML answers key by key elsewhere and for keys the reader
// does not know.
class DeviceInput : public InputSource {
public:
    bool isKeyPressed(sf::Keyboard::Key key) const override;
    KeySet pressedKeys(const KeySet& asked) const override;
    bool isJoystickConnected(unsigned joystick) const override;
    float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const override;
    PadInfo padInfo(unsigned joystick) const override;

private:
    // Its connection and key codes are a cache behind a reading, so a const source may fill it.
    mutable KeymapReader keymap;
};
