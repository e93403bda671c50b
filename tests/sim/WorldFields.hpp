#pragma once

#include <cstddef>

class GameState;

// Every field of the play screen's world that a step of play can change, read in a fixed order:
// the ship, the wave, orb, shake and game-over state, the health bar's glides, the game's clock,
// and every element of the six lists. A clock is read through the time seam as the moment it was
// last started, which real time running on does not move.
class WorldFields {
public:
    // Receives the fields one by one: a name, the element's index in its list (0 outside lists)
    // and the value.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void field(const char* name, std::size_t index, double value) = 0;
    };

    static void visit(const GameState& play, Sink& sink);
};
