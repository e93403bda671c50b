/*
 * Answers input queries from the real devices through SFML. Sets of keys go to the keymap first,
 * with SFML asked singly for the keys it does not know.
 */
#include "platform/DeviceInput.hpp"

#include "platform/PadDriver.hpp"

bool DeviceInput::isKeyPressed(sf::Keyboard::Key key) const {
    return sf::Keyboard::isKeyPressed(key);
}

KeySet DeviceInput::pressedKeys(const KeySet& asked) const {
    KeySet pressed;
    // When the keymap cannot be read, the base class answers for the whole set and nothing
    // gathered here is used.
    if (!keymap.read(asked, pressed)) {
        return InputSource::pressedKeys(asked);
    }
    // equivalent: one past the last key is in no set -- mull-ignore-next: cxx_lt_to_le
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        const auto key = static_cast<sf::Keyboard::Key>(k);
        // A key the keymap knows already has its answer from the read, even when that answer is
        // not pressed.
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

PadInfo DeviceInput::padInfo(unsigned joystick) const {
    PadInfo pad;
    const sf::Joystick::Identification identification = sf::Joystick::getIdentification(joystick);
    pad.vendorId = identification.vendorId;
    pad.productId = identification.productId;
    // SFML gives UTF-8 as unsigned bytes, so the name is copied byte by byte.
    const auto utf8 = identification.name.toUtf8();
    pad.name.assign(utf8.begin(), utf8.end());
    pad.buttonCount = sf::Joystick::getButtonCount(joystick);
    for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
        pad.axes[static_cast<std::size_t>(axis)] =
            sf::Joystick::hasAxis(joystick, static_cast<sf::Joystick::Axis>(axis));
    }
    // Comes last: the lookup is handed the pad with its ids, name, buttons and axes filled in.
    pad.driverVersion = PadDriver::version(pad);
    return pad;
}
