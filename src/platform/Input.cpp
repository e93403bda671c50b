#include "platform/Input.hpp"

#include "platform/DeviceInput.hpp"
#include "platform/PadLayout.hpp"

#include <array>
#include <optional>

namespace {
const DeviceInput devices;
const InputSource* current = &devices;
bool windowFocused = true;
// An axis pushed all the way, as SFML reports one.
constexpr float FullPush = 100.f;

// Each pad's layout, looked up when the pad is first read after it came or went; SFML's own
// numbers for a pad the table does not know.
struct PadSlot {
    // Empty with identified true means the pad was looked up and is not in the table.
    std::optional<PadLayout> layout;
};
std::array<PadSlot, sf::Joystick::Count> pads;

const PadLayout& plainLayout() {
    static const PadLayout plain = PadLayout::plain(ThisPlatform);
    return plain;
}

const PadLayout& layoutOf(unsigned joystick) {
    if (joystick >= pads.size()) {
        return plainLayout();
    }
    PadSlot& slot = pads[joystick];
    if (!slot.layout) {
        slot.layout = PadLayout::find(padTable(), ThisPlatform, current->padInfo(joystick))
                          .value_or(plainLayout());
    }
    return *slot.layout;
}

void forgetAllPads() {
    // equivalent: forgetPad passes over a number past the slots -- mull-ignore-next: cxx_lt_to_le, cxx_replace_scalar_call
    for (unsigned joystick = 0; joystick < pads.size(); ++joystick) {
        Input::forgetPad(joystick);
    }
}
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
    const bool connected = current->isJoystickConnected(joystick);
    if (!connected) {
        // Whatever is plugged in next is another pad until it shows otherwise.
        forgetPad(joystick);
    }
    return connected;
}

float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) {
    const PadLayout::Source source = layoutOf(joystick).source(axis);
    return source.sign == 0.f ? 0.f : source.sign * current->getAxisPosition(joystick, source.axis);
}

bool toGameLayout(sf::Event& event) {
    if (event.type == sf::Event::JoystickButtonPressed ||
        event.type == sf::Event::JoystickButtonReleased) {
        const PadLayout& layout = layoutOf(event.joystickButton.joystickId);
        const auto button = layout.gameButton(event.joystickButton.button);
        if (button) {
            event.joystickButton.button = *button;
            return true;
        }
        const auto dpad = layout.dpadButton(event.joystickButton.button);
        if (!dpad) {
            return false;
        }
        // A d-pad of buttons reaches the game as its d-pad axis: all the way while held, at
        // rest once let go.
        const bool pressed = event.type == sf::Event::JoystickButtonPressed;
        const unsigned joystick = event.joystickButton.joystickId;
        event.type = sf::Event::JoystickMoved;
        event.joystickMove = {joystick, dpad->first, pressed ? dpad->second * FullPush : 0.f};
        return true;
    }
    if (event.type == sf::Event::JoystickMoved) {
        const PadLayout& layout = layoutOf(event.joystickMove.joystickId);
        const auto axis = layout.gameAxis(event.joystickMove.axis);
        if (axis) {
            event.joystickMove.axis = axis->first;
            // equivalent: dividing by 1 or -1 is multiplying by it -- mull-ignore-next: cxx_mul_assign_to_div_assign
            event.joystickMove.position *= axis->second;
        }
        return axis.has_value();
    }
    return true;
}

void forgetPad(unsigned joystick) {
    if (joystick < pads.size()) {
        pads[joystick] = PadSlot{};
    }
}

sf::Vector2f rightStick(unsigned joystick) {
    return {getAxisPosition(joystick, RightStickHorizontal),
            getAxisPosition(joystick, RightStickVertical)};
}

void setSource(const InputSource* source) {
    current = source != nullptr ? source : &devices;
    // The same joystick number may be a different pad on the new source, so no layout found
    // through the old one may stay.
    forgetAllPads();
}

void setFocused(bool focused) {
    windowFocused = focused;
}
} // namespace Input
