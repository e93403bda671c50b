#pragma once

#include "platform/KeySet.hpp"
#include "platform/PadInfo.hpp"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>

// Polled keyboard and controller state. The game asks here instead of asking SFML directly,
// so tests can hold keys and move sticks without a person at the keys.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual bool isKeyPressed(sf::Keyboard::Key key) const = 0;
    // The keys of `asked` held now, as one reading. Key by key through isKeyPressed unless a
    // source can read them at once.
    virtual KeySet pressedKeys(const KeySet& asked) const;
    virtual bool isJoystickConnected(unsigned joystick) const = 0;
    virtual float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const = 0;
    // What tells the pad apart from others. None by default: a pad the pad table does not know,
    // read with SFML's own numbers.
    virtual PadInfo padInfo(unsigned joystick) const;
};
