/*
 * Plays a restless user for the simulation: each fidget changes keys, sticks, triggers and the
 * pad's connection at random, and the query methods report that state as SFML would. The draws
 * share one generator sequence, so reordering them or adding one changes the input that a given
 * seed produces.
 */
#include "sim/ChaosInput.hpp"

#include "support/SfmlPadLayout.hpp"

namespace {
// The keys the ship reads: moving and aiming.
constexpr sf::Keyboard::Key ShipKeys[] = {
    sf::Keyboard::W,  sf::Keyboard::A,    sf::Keyboard::S,    sf::Keyboard::D,
    sf::Keyboard::Up, sf::Keyboard::Left, sf::Keyboard::Down, sf::Keyboard::Right,
};
// Odds are per call of fidget: a key toggles about once in 33 calls.
constexpr double KeyToggleOdds = 0.03;
constexpr double StickMoveOdds = 0.05;
// A pad stays in for about 2000 calls and out for about 500, so it is connected roughly four
// fifths of the time.
constexpr double UnplugOdds = 0.0005;
constexpr double PlugOdds = 0.002;
constexpr double TriggerPullOdds = 0.01;
constexpr double StickIdleOdds = 0.3;
constexpr float FullDeflection = 100.f;
bool chance(std::mt19937& random, double odds) {
    return std::bernoulli_distribution(odds)(random);
}
} // namespace

ChaosInput::ChaosInput(std::mt19937& random) : random(random) {
    releaseAll();
}

// Triggers rest at their own value, set after the fill so that it is not overwritten. The
// connection is left as it is.
void ChaosInput::releaseAll() {
    held.fill(false);
    axes.fill(0.f);
    for (const sf::Joystick::Axis trigger : sfmlpad::Triggers) {
        axes[trigger] = sfmlpad::TriggerAtRest;
    }
}

void ChaosInput::fidget() {
    for (const sf::Keyboard::Key key : ShipKeys) {
        if (chance(random, KeyToggleOdds)) {
            held[static_cast<std::size_t>(key)] = !held[static_cast<std::size_t>(key)];
        }
    }
    if (connected ? chance(random, UnplugOdds) : chance(random, PlugOdds)) {
        connected = !connected;
    }
    // Axes keep changing while the pad is unplugged; getAxisPosition hides them until it is back.
    for (const sf::Joystick::Axis stick : sfmlpad::Sticks) {
        if (chance(random, StickMoveOdds)) {
            axes[stick] = stickPosition();
        }
    }
    for (const sf::Joystick::Axis trigger : sfmlpad::Triggers) {
        if (chance(random, TriggerPullOdds)) {
            axes[trigger] =
                axes[trigger] == sfmlpad::TriggerAtRest ? FullDeflection : sfmlpad::TriggerAtRest;
        }
    }
}

float ChaosInput::stickPosition() {
    // An exact zero would almost never come from the uniform draw, so a centred stick gets its own
    // odds.
    if (chance(random, StickIdleOdds)) {
        return 0.f;
    }
    return std::uniform_real_distribution<float>(-FullDeflection, FullDeflection)(random);
}

bool ChaosInput::isKeyPressed(sf::Keyboard::Key key) const {
    // SFML's Unknown key is -1, so the range is checked before the key is used as an index.
    return key >= 0 && key < sf::Keyboard::KeyCount && held[static_cast<std::size_t>(key)];
}

bool ChaosInput::isJoystickConnected(unsigned joystick) const {
    return joystick == 0 && connected;
}

float ChaosInput::getAxisPosition(unsigned joystick, sf::Joystick::Axis axis) const {
    // An unplugged pad reads 0 on every axis, as SFML reports it.
    if (joystick != 0 || !connected) {
        return 0.f;
    }
    return axes[static_cast<std::size_t>(axis)];
}
