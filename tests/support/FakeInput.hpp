#pragma once

#include "platform/Input.hpp"

#include <map>
#include <set>

// Keys held and sticks moved by the test. Installs itself as the input source while it lives,
// with the game's window holding the focus (Input::setFocused takes it away) at either end.
class FakeInput : public InputSource {
public:
    FakeInput() {
        Input::setSource(this);
        Input::setFocused(true);
    }
    ~FakeInput() override {
        Input::setSource(nullptr);
        Input::setFocused(true);
    }
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void press(sf::Keyboard::Key key) { keys.insert(key); }
    void release(sf::Keyboard::Key key) { keys.erase(key); }
    void releaseAll() { keys.clear(); }
    void connect(bool connected = true) { joystickConnected = connected; }
    void setAxis(sf::Joystick::Axis axis, float position) { axes[axis] = position; }
    // The pad's identity and capabilities; none (a pad the pad table does not know) until set.
    void setPad(const PadInfo& info) { pad = info; }

    bool isKeyPressed(sf::Keyboard::Key key) const override { return keys.count(key) != 0; }
    bool isJoystickConnected(unsigned joystick) const override {
        return joystick == 0 && joystickConnected;
    }
    float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const override {
        if (joystick != 0) {
            return 0.f;
        }
        const auto found = axes.find(axis);
        return found == axes.end() ? 0.f : found->second;
    }
    PadInfo padInfo(unsigned joystick) const override { return joystick == 0 ? pad : PadInfo{}; }

private:
    std::set<sf::Keyboard::Key> keys;
    bool joystickConnected = false;
    std::map<sf::Joystick::Axis, float> axes;
    PadInfo pad;
};
