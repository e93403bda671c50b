#pragma once

#include "platform/InputSource.hpp"

#include <array>
#include <random>

// A keyboard and a pad as a restless player and a real machine hold them: keys held and let go
// at random, sticks pushed and let go, the pad unplugged and plugged back, and a trigger that
// rests at -100 as Linux reports an idle trigger.
class ChaosInput : public InputSource {
public:
    explicit ChaosInput(std::mt19937& random);

    // One frame of the player's hands.
    void fidget();
    void releaseAll();
    bool padConnected() const { return connected; }

    bool isKeyPressed(sf::Keyboard::Key key) const override;
    bool isJoystickConnected(unsigned joystick) const override;
    float getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const override;

private:
    float stickPosition();

    std::mt19937& random;
    std::array<bool, sf::Keyboard::KeyCount> held{};
    std::array<float, sf::Joystick::AxisCount> axes{};
    bool connected = false;
};
