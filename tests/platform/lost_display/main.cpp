// Reads the keyboard through the game's own door, as the ship does every step, until the display
// goes away: lost_display_test.sh kills the X server under it. "reading" on the standard output
// says that the first reading reached the server, so the reader's connection is open.
#include "platform/Input.hpp"
#include "platform/LostDisplayHandler.hpp"

#include <chrono>
#include <iostream>
#include <thread>

namespace {
// About a step's pause between readings.
constexpr std::chrono::milliseconds Pause{16};
// Longer than the test waits; a program that never notices the loss ends by itself.
constexpr int MostReadings = 2000;
} // namespace

int main() {
    // As the game does while its window is open.
    const LostDisplayHandler lostDisplay;
    const KeySet asked{sf::Keyboard::W, sf::Keyboard::A, sf::Keyboard::S, sf::Keyboard::D};
    Input::pressedKeys(asked);
    std::cout << "reading" << std::endl;
    for (int i = 0; i < MostReadings; ++i) {
        Input::pressedKeys(asked);
        std::this_thread::sleep_for(Pause);
    }
    return 0;
}
