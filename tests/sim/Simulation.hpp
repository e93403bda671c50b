#pragma once

#include "sim/WorldChecks.hpp"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

// Where and why one simulated game broke a rule.
struct SimFailure {
    unsigned seed = 0;
    long frame = 0;
    long step = 0;
    Breach breach;
};

// What a run records besides its checks.
struct SimOptions {
    // The digest of the whole world after every step, to find where two runs part.
    bool recordSteps = false;
    // With `recordSteps`: also a digest of the play screen's pixels every so many steps.
    bool recordPixels = false;
    // The heap allocations alive at the first step of every game.
    bool countAllocations = false;
};

// The allocations alive at the first step of one game (its lists just emptied).
struct AllocationReading {
    long session = 0;
    long frame = 0;
    long step = 0;
    long live = 0;
    long liveBytes = 0;
};

// What one seed's run did, for the summary line.
struct SimReport {
    long frames = 0;
    long steps = 0;
    long gamesOver = 0;
    long pauses = 0;
    long stalls = 0;
    long sessions = 0;
    long fullscreenSwitches = 0;
    long focusChanges = 0;
    // Of the whole world at the end: two runs of one seed must agree on it.
    std::uint64_t digest = 0;
    // With `recordSteps`: the world's digest after each step, and the frame it was taken in.
    std::vector<std::uint64_t> stepDigests;
    std::vector<long> stepFrames;
    // With `recordPixels`: the digest of the drawn play screen after each step, 0 where none
    // was drawn.
    std::vector<std::uint64_t> stepPixels;
    // With `countAllocations`.
    std::vector<AllocationReading> gameStarts;
    std::optional<SimFailure> failure;
};

// Plays the real program in-process for a number of frames from one seed: the real Game with its
// window, bus and both screens, with time and input through the seams, and a player and machine
// that pause, stall, unplug the pad, lose the focus, switch to fullscreen and start new games.
// The same seed plays the same game, step for step.
SimReport simulate(unsigned seed, long frames, const SimOptions& options = {});
