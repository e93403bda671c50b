#pragma once

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class GameState;

// A rule that every real game keeps, broken at one step.
struct Breach {
    std::string invariant;
    std::string detail;
};

// What the events of one step asked the play screen to make, as the bus carried them.
struct StepEmissions {
    long bullets = 0;
    long bouncingBullets = 0;
    long particles = 0;
};

// The rules checked after every fixed step. It follows each enemy from step to step (the play
// screen keeps them in order, removes the dead and appends the new), so rules about one Circle's
// charges and rings can be checked across steps.
class WorldChecks {
public:
    WorldChecks();

    // `paused`: the menu is the current screen over a game that has been started.
    // `playing`: this step was a playing step of the play screen (not the game-over screen).
    // `generation` changes whenever a new game starts.
    std::optional<Breach> afterStep(const GameState& play, bool paused, bool playing,
                                    long generation, const StepEmissions& emitted);
    // Every field of the world a step of play can change, in a fixed order.
    static std::vector<double> picture(const GameState& play);
    // The game was paused by an event: `before` is the world just before it. The whole of it is
    // what every step behind the menu and the resume must show.
    void pausedAt(std::vector<double> before, long generation);
    // The moment the game resumes, before its first step.
    std::optional<Breach> resumedAt(const GameState& play, long generation);

private:
    struct TrackedEnemy {
        int kind = 0;
        bool dead = false;
        bool resting = true;
        int chargingSteps = 0;
        std::optional<sf::Time> lastRing;
    };

    // The last playing step's lists and removal flags, for the rule that the next step takes the
    // flagged out.
    struct Flagged {
        std::vector<sf::Vector2f> deadBulletsNext; // where a hit bullet is after one more move
        std::size_t enemies = 0;
        std::size_t deadEnemies = 0;
        std::size_t markers = 0;
        std::size_t orbs = 0;
        std::size_t collectedOrbs = 0;
        std::size_t shards = 0;
        std::size_t collectedShards = 0;
    };

    // How much the events of the last `span` playing steps made: nothing made earlier lives on.
    struct Window {
        explicit Window(std::size_t span) : span(span) {}
        void push(long count);
        void clear();
        std::size_t span;
        std::deque<long> counts;
        long sum = 0;
    };

    std::optional<Breach> checkEveryStep(const GameState& play) const;
    std::optional<Breach> checkNothingDeadRemains(const GameState& play) const;
    std::optional<Breach> checkBounds(const GameState& play) const;
    std::optional<Breach> checkPlayingStep(const GameState& play);
    std::optional<Breach> checkRemovalOfFlagged(const GameState& play,
                                                const StepEmissions& emitted) const;
    std::optional<Breach> checkPause(const GameState& play, bool paused);
    std::optional<Breach> compareWithPause(const GameState& play, const char* when) const;
    void noteFlagged(const GameState& play);
    // Lines the tracked enemies up with the screen's list; false when they cannot be matched.
    bool follow(const GameState& play);
    void startFollowing(const GameState& play);

    long generation = -1;
    std::vector<TrackedEnemy> tracked;
    sf::Time lastTimer;
    std::optional<Flagged> flagged;
    Window particlesMade;
    Window bulletsMade;
    Window bouncingBulletsMade;
    std::optional<std::vector<double>> pausePicture;
    long pauseGeneration = -1;
};
