#pragma once

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <optional>
#include <string>
#include <vector>

class GameState;

// A rule that every real game keeps, broken at one step.
struct Breach {
    std::string invariant;
    std::string detail;
};

// The rules checked after every fixed step. It follows each enemy from step to step (the play
// screen keeps them in order, removes the dead and appends the new), so rules about one Circle's
// charges and rings can be checked across steps.
class WorldChecks {
public:
    // `paused`: the menu is the current screen over a game that has been started.
    // `playing`: this step was a playing step of the play screen (not the game-over screen).
    // `generation` changes whenever a new game starts.
    std::optional<Breach> afterStep(const GameState& play, bool paused, bool playing,
                                    long generation);
    // Every position in the arena, the ship's health and the lists' sizes, in list order.
    static std::vector<float> arenaPicture(const GameState& play);

private:
    struct TrackedEnemy {
        int kind = 0;
        bool dead = false;
        bool resting = true;
        int chargingSteps = 0;
        std::optional<sf::Time> lastRing;
    };

    std::optional<Breach> checkEveryStep(const GameState& play) const;
    std::optional<Breach> checkPlayingStep(const GameState& play);
    std::optional<Breach> checkPause(const GameState& play, bool paused);
    // Lines the tracked enemies up with the screen's list; false when they cannot be matched.
    bool follow(const GameState& play);
    void startFollowing(const GameState& play);

    long generation = -1;
    std::vector<TrackedEnemy> tracked;
    sf::Time lastTimer;
    std::optional<std::vector<float>> pausedPicture;
};
