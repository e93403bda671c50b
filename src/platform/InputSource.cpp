#include "platform/InputSource.hpp"

KeySet InputSource::pressedKeys(const KeySet& asked) const {
    KeySet pressed;
    // equivalent: one past the last key is in no set -- mull-ignore-next: cxx_lt_to_le
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k) {
        const auto key = static_cast<sf::Keyboard::Key>(k);
        if (asked.contains(key) && isKeyPressed(key)) {
            pressed.insert(key);
        }
    }
    return pressed;
}

PadInfo InputSource::padInfo(unsigned) const {
    return {};
}
