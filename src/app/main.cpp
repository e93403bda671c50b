#include "app/Game.hpp"
#include "platform/DisplayProbe.hpp"
#include "platform/ProgramFolder.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

namespace {
// A start that cannot reach a display is the player's setup, not a crash.
constexpr int NoDisplayStatus = 1;
} // namespace

int main() {
#if defined(KELVARIN_RESOURCES_BESIDE_PROGRAM)
    // Without its folder the game still starts, and names the fonts it cannot load.
    if (const std::string error = ProgramFolder::enter(); !error.empty()) {
        std::cerr << error << std::endl;
    }
#endif
    if (!DisplayProbe::canOpenDisplay()) {
        std::cerr << DisplayProbe::noDisplayMessage() << std::endl;
        return NoDisplayStatus;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Game game;
    game.run();
    return 0;
}
