// Plays many seeded games of the real program in-process, as the real world plays them, and
// checks after every step the rules every game keeps. A broken rule prints the seed, the step,
// the rule and one command that replays exactly that game.
#include "sim/Simulation.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr long DefaultFrames = 36000; // ten minutes of play at 60 frames a second
// The allocation check's warm-up is the first quarter of the run; its two readings are at least
// 10,000 steps apart and may differ by the few dozen that come and go.
constexpr long WarmUpShare = 4;
constexpr long LeastAllocationSpan = 10000;
constexpr long AllocationSlack = 100;
// The bytes they hold differ by what the sounds still playing and the last game's texts hold:
// from -40 kB to 364 kB over seeds 1 to 12. A buffer grown by only 256 bytes a step adds 2.5 MB
// over the shortest span, so the bound lies between the two.
constexpr long ByteSlack = 1L << 20;

struct Options {
    unsigned firstSeed = 1;
    unsigned lastSeed = 1;
    long frames = DefaultFrames;
    double minutes = 0.0;
    bool checkReplay = false;
    bool checkAllocations = false;
    // Where to write the first seed's world digest after every step, one a line.
    std::string digestFile;
};

void usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seed N | --seeds FIRST-LAST] [--frames N] [--minutes M] "
                 "[--check-replay] [--check-allocations] [--write-digests FILE]\n"
                 "  --minutes M          play fresh seeds until M minutes have passed\n"
                 "  --check-replay       play the first seed twice and require the same world "
                 "after every step\n"
                 "  --check-allocations  play the first seed and require that the heap "
                 "allocations alive at a game's start do not grow with the run's length\n"
                 "  --write-digests FILE play the first seed and write the world's digest after "
                 "every step to FILE,\n"
                 "                       one a line with a digest of the drawn screen's pixels "
                 "every 7th step,\n"
                 "                       to compare two builds of the game\n",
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
        } else if (arg == "--check-allocations") {
            options.checkAllocations = true;
        } else if (arg == "--write-digests" && hasValue) {
            options.digestFile = argv[++i];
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

bool bothKeptTheRules(const SimReport& first, const SimReport& second) {
    for (const SimReport* report : {&first, &second}) {
        if (report->failure) {
            const SimFailure& f = *report->failure;
            std::printf("FAIL seed %u, frame %ld, step %ld: %s: %s\n", f.seed, f.frame, f.step,
                        f.breach.invariant.c_str(), f.breach.detail.c_str());
            return false;
        }
    }
    return true;
}

// Two runs of one seed must show the same world after every step; the first step where they
// part is named, even if they come together again later.
bool replaysExactly(unsigned seed, long frames) {
    SimOptions record;
    record.recordSteps = true;
    const SimReport first = simulate(seed, frames, record);
    const SimReport second = simulate(seed, frames, record);
    if (!bothKeptTheRules(first, second)) {
        return false;
    }
    const std::vector<std::uint64_t>& a = first.stepDigests;
    const std::vector<std::uint64_t>& b = second.stepDigests;
    const auto parted = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (parted.first == a.end() && parted.second == b.end()) {
        std::printf("replay of seed %u: %ld steps, the same world after every one\n", seed,
                    first.steps);
        return true;
    }
    const auto step = static_cast<std::size_t>(std::distance(a.begin(), parted.first));
    const std::vector<long>& frameOf = step < a.size() ? first.stepFrames : second.stepFrames;
    std::printf("replay of seed %u: the runs part at step %zu (frame %ld)", seed, step + 1,
                frameOf[step]);
    if (parted.first != a.end() && parted.second != b.end()) {
        std::printf(", digests %llx and %llx", static_cast<unsigned long long>(*parted.first),
                    static_cast<unsigned long long>(*parted.second));
    }
    std::printf("; %ld and %ld steps in all, ends %s\n", first.steps, second.steps,
                first.digest == second.digest ? "the same" : "different");
    return false;
}

// The world's digest after every step of one seed, with the frame it was taken in and the digest
// of the drawn play screen's pixels (0 where none was drawn): two builds that play and draw the
// same game write the same file.
bool writeDigests(unsigned seed, long frames, const std::string& path) {
    SimOptions record;
    record.recordSteps = true;
    record.recordPixels = true;
    const SimReport report = simulate(seed, frames, record);
    if (!bothKeptTheRules(report, report)) {
        return false;
    }
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        std::printf("digests of seed %u: cannot write %s\n", seed, path.c_str());
        return false;
    }
    bool written = true;
    for (std::size_t i = 0; i < report.stepDigests.size(); ++i) {
        written = std::fprintf(out, "%zu %ld %016llx %016llx\n", i + 1, report.stepFrames[i],
                               static_cast<unsigned long long>(report.stepDigests[i]),
                               static_cast<unsigned long long>(report.stepPixels[i])) > 0 &&
                  written;
    }
    written = std::fclose(out) == 0 && written;
    std::printf("digests of seed %u: %ld steps written to %s\n", seed, report.steps, path.c_str());
    return written;
}

// The allocations alive at the first step of a game, its lists just emptied: the first such
// moment after the warm-up against the last one of the same session, far later. The sounds still
// playing and the menu's texts make a few dozen either way; growth with the run's length makes
// one per step or per game, thousands over the span.
bool memoryStaysLevel(unsigned seed, long frames) {
    SimOptions count;
    count.countAllocations = true;
    const SimReport report = simulate(seed, frames, count);
    if (!bothKeptTheRules(report, report) || report.gameStarts.empty()) {
        std::printf("allocations of seed %u: no game started\n", seed);
        return false;
    }
    const AllocationReading& late = report.gameStarts.back();
    const auto early = std::find_if(
        report.gameStarts.begin(), report.gameStarts.end(), [&](const AllocationReading& r) {
            return r.session == late.session && r.frame >= frames / WarmUpShare &&
                   r.step + LeastAllocationSpan <= late.step;
        });
    if (early == report.gameStarts.end()) {
        std::printf("allocations of seed %u: no two game starts of one session %ld steps apart "
                    "after the warm-up: play longer\n",
                    seed, LeastAllocationSpan);
        return false;
    }
    const long growth = late.live - early->live;
    const long byteGrowth = late.liveBytes - early->liveBytes;
    const bool level = growth <= AllocationSlack && byteGrowth <= ByteSlack;
    std::printf("allocations of seed %u alive at a game's start: %ld holding %ld bytes at step %ld "
                "(frame %ld), %ld holding %ld bytes at step %ld (frame %ld): %s\n",
                seed, early->live, early->liveBytes, early->step, early->frame, late.live,
                late.liveBytes, late.step, late.frame, level ? "level" : "GROWING");
    return level;
}
} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(argv[0]);
        return 2;
    }
    int passed = 0;
    int failed = 0;
    const auto tally = [&](bool ok) { ok ? ++passed : ++failed; };
    if (options.checkReplay || options.checkAllocations || !options.digestFile.empty()) {
        // Each check asked for runs; one does not stand in for the other.
        if (options.checkReplay) {
            tally(replaysExactly(options.firstSeed, options.frames));
        }
        if (options.checkAllocations) {
            tally(memoryStaysLevel(options.firstSeed, options.frames));
        }
        if (!options.digestFile.empty()) {
            tally(writeDigests(options.firstSeed, options.frames, options.digestFile));
        }
        std::printf("simulation: %d passed, %d failed\n", passed, failed);
        return failed == 0 ? 0 : 1;
    }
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
