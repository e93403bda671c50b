#include "app/Game.hpp"
#include "platform/DisplayProbe.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {
// A start that cannot reach a display is the player's setup, not a crash.
constexpr int NoDisplayStatus = 1;
} // namespace

int main() {
    if (!DisplayProbe::canOpenDisplay()) {
        std::cerr << DisplayProbe::noDisplayMessage() << std::endl;
        return NoDisplayStatus;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game game;
    game.run();
    return 0;
}
