// Plays many seeded games of the real program in-process, as the real world plays them, and
// checks after every step the rules every game keeps. A broken rule prints the seed, the step,
// the rule and one command that replays exactly that game.
#include "sim/Simulation.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {
constexpr long DefaultFrames = 36000; // ten minutes of play at 60 frames a second

struct Options {
    unsigned firstSeed = 1;
    unsigned lastSeed = 1;
    long frames = DefaultFrames;
    double minutes = 0.0;
    bool checkReplay = false;
};

void usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seed N | --seeds FIRST-LAST] [--frames N] [--minutes M] "
                 "[--check-replay]\n"
                 "  --minutes M     play fresh seeds until M minutes have passed\n"
                 "  --check-replay  play the first seed twice and require the same game\n",
                 program);
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.firstSeed = options.lastSeed = static_cast<unsigned>(std::stoul(argv[++i]));
        } else if (arg == "--seeds" && hasValue) {
            const std::string range = argv[++i];
            const std::size_t dash = range.find('-');
            if (dash == std::string::npos) {
                return false;
            }
            options.firstSeed = static_cast<unsigned>(std::stoul(range.substr(0, dash)));
            options.lastSeed = static_cast<unsigned>(std::stoul(range.substr(dash + 1)));
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::stol(argv[++i]);
        } else if (arg == "--minutes" && hasValue) {
            options.minutes = std::stod(argv[++i]);
        } else if (arg == "--check-replay") {
            options.checkReplay = true;
        } else {
            return false;
        }
    }
    return options.firstSeed <= options.lastSeed && options.frames > 0;
}

// One seed's line; on a broken rule, the command that plays the same game up to that frame.
bool playSeed(const char* program, unsigned seed, long frames) {
    const SimReport report = simulate(seed, frames);
    if (report.failure) {
        const SimFailure& f = *report.failure;
        std::printf("FAIL seed %u, frame %ld, step %ld: %s: %s\n", seed, f.frame, f.step,
                    f.breach.invariant.c_str(), f.breach.detail.c_str());
        std::printf("  replay: %s --seed %u --frames %ld\n", program, seed, f.frame + 1);
        return false;
    }
    std::printf("seed %u: %ld frames, %ld steps, %ld games over, %ld pauses, %ld stalls, "
                "%ld focus changes, %ld fullscreen switches, %ld sessions: every rule held\n",
                seed, report.frames, report.steps, report.gamesOver, report.pauses, report.stalls,
                report.focusChanges, report.fullscreenSwitches, report.sessions);
    std::fflush(stdout);
    return true;
}

bool replaysExactly(unsigned seed, long frames) {
    const SimReport first = simulate(seed, frames);
    const SimReport second = simulate(seed, frames);
    const bool same = first.steps == second.steps && first.digest == second.digest &&
                      first.gamesOver == second.gamesOver && !first.failure && !second.failure;
    std::printf("replay of seed %u: %ld and %ld steps, digests %llx and %llx: %s\n", seed,
                first.steps, second.steps, static_cast<unsigned long long>(first.digest),
                static_cast<unsigned long long>(second.digest), same ? "the same game" : "DIFFER");
    return same;
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(argv[0]);
        return 2;
    }
    if (options.checkReplay) {
        const bool same = replaysExactly(options.firstSeed, options.frames);
        std::printf("simulation: %d passed, %d failed\n", same ? 1 : 0, same ? 0 : 1);
        return same ? 0 : 1;
    }
    int passed = 0;
    int failed = 0;
    const auto tally = [&](bool ok) { ok ? ++passed : ++failed; };
    if (options.minutes > 0.0) {
        using Clock = std::chrono::steady_clock;
        const auto end =
            Clock::now() + std::chrono::duration<double, std::ratio<60>>(options.minutes);
        std::mt19937 fresh(std::random_device{}());
        while (Clock::now() < end) {
            tally(playSeed(argv[0], static_cast<unsigned>(fresh()), options.frames));
        }
    } else {
        for (unsigned seed = options.firstSeed;; ++seed) {
            tally(playSeed(argv[0], seed, options.frames));
            if (seed == options.lastSeed) {
                break;
            }
        }
    }
    std::printf("simulation: %d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
