// Measures what a frame of Kelvarin costs: the play screen's update step in three scenes and
// the drawing of each into the real window, against empty frames measured in between.

#include "BareDots.hpp"
#include "BenchScene.hpp"
#include "FrameBench.hpp"
#include "QuietInput.hpp"
#include "SceneSize.hpp"
#include "Statistics.hpp"

#include "app/GameWindow.hpp"
#include "entities/Geometry.hpp"
#include "entities/Player.hpp"
#include "platform/Input.hpp"
#include "platform/TimeSource.hpp"
#include "resources/Registries.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <chrono>

#ifdef _WIN32
// No min and max macros: std::min and std::max are used below.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr unsigned Seed = 20240611;
constexpr std::size_t StressScale = 10;
constexpr std::size_t MaxScale = 100;
constexpr double StepBudgetMicros = 1e6 / 60.0;

// Steps run in windows, the scenes taking turns window by window.
constexpr int StepsPerWindow = 30;
// The first windows load every sound from disk and warm the caches; they are not counted.
constexpr int WarmWindows = 4;

const sf::Time EmptySlice = sf::milliseconds(150);
const sf::Time SceneSlice = sf::milliseconds(150);
const sf::Time HeavySlice = sf::milliseconds(250);
const sf::Time WarmSlice = sf::milliseconds(100);

struct Plan {
    int stepWindows;
    int frameRounds;
};

// About 20 pairs of slices and 3600 steps per scene; the quick run only proves it works.
constexpr Plan FullPlan{120, 20};
constexpr Plan QuickPlan{4, 2};

// SFML's bare share of the particles' work, stepped in the same windows as the scenes.
struct BareRun {
    std::unique_ptr<BareDots> dots;
    std::vector<double> stepMicros;
};

struct SceneResult {
    std::vector<double> stepMicros;
    std::vector<double> frameRatios;
    std::vector<double> frameMillis;
    SceneSize drawn;
};

// Sets an environment variable unless the caller has set it.
void setDefault(const char* name, const char* value) {
#ifdef _WIN32
    // Windows's C runtime has no setenv.
    if (std::getenv(name) == nullptr) {
        _putenv_s(name, value);
    }
#else
    setenv(name, value, 0);
#endif
}

void setDefaultEnvironment() {
    // llvmpipe rasterizes on as many threads as there are cores: fix it so figures compare.
    setDefault("LP_NUM_THREADS", "2");
    // The sounds are played through OpenAL as in the game, into nothing.
    setDefault("ALSOFT_DRIVERS", "null");
}

// The value after the option `wanted`, or empty when the next argument is another option.
std::string argumentAfter(int argc, char** argv, const char* wanted) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0 && std::strncmp(argv[i + 1], "--", 2) != 0) {
            return argv[i + 1];
        }
    }
    return std::string();
}

// How many times busy the stress scene is: `--scale N` with --steps-only, to see how a step's
// cost grows with the number of things; 0 for a number out of range.
std::size_t scaleArgument(int argc, char** argv) {
    const std::string scale = argumentAfter(argc, argv, "--scale");
    if (scale.empty()) {
        return StressScale;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(scale.c_str(), &end, 10);
    const bool whole = end != nullptr && *end == '\0';
    return whole && value >= 1 && value <= MaxScale ? value : 0;
}

bool hasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], wanted) == 0) {
            return true;
        }
    }
    return false;
}

// What the ship's reading of the real keyboard costs per step, whatever the scene: on X11 a
// round trip to the server.
std::vector<double> pollKeyboard(int steps) {
    using Clock = std::chrono::steady_clock;
    Input::setSource(nullptr);
    std::vector<double> micros;
    bool held = false;
    for (int i = 0; i < steps; ++i) {
        const auto start = Clock::now();
        held = !Input::pressedKeys(Player::ControlKeys).empty() || held;
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return micros;
}

// Draws the scene as it stands into `folder`/<scene>-<window>.png, so two builds' drawings of the
// same steps can be compared byte for byte.
void capture(BenchScene& scene, int window, const std::string& folder) {
    sf::RenderTexture canvas;
    canvas.create(static_cast<unsigned>(geo::ArenaWidth), static_cast<unsigned>(geo::ArenaHeight));
    scene.draw(canvas);
    canvas.display();
    const std::string path = folder + "/" + scene.name() + "-" + std::to_string(window) + ".png";
    if (!canvas.getTexture().copyToImage().saveToFile(path)) {
        std::fprintf(stderr, "bench: could not write %s\n", path.c_str());
    }
}

bool measureSteps(std::vector<std::unique_ptr<BenchScene>>& scenes,
                  std::vector<SceneResult>& results, std::vector<double>& keyboard, int windows,
                  const std::string& captureFolder, std::vector<BareRun>& bare) {
    for (int w = 0; w < WarmWindows + windows; ++w) {
        if (w >= WarmWindows) {
            const std::vector<double> polls = pollKeyboard(StepsPerWindow);
            keyboard.insert(keyboard.end(), polls.begin(), polls.end());
        }
        // The scenes read no keys: their figures are the game's own work.
        const QuietInput quiet;
        // Interleaved window by window, so drift of the machine touches every scene alike.
        for (std::size_t s = 0; s < scenes.size(); ++s) {
            const std::vector<double> micros = scenes[s]->stepWindow(StepsPerWindow);
            if (scenes[s]->reachedGameOver()) {
                std::fprintf(stderr, "bench: the %s scene reached a game over\n",
                             scenes[s]->name().c_str());
                return false;
            }
            if (!captureFolder.empty()) {
                capture(*scenes[s], w, captureFolder);
            }
            if (w >= WarmWindows) {
                results[s].stepMicros.insert(results[s].stepMicros.end(), micros.begin(),
                                             micros.end());
            }
        }
        for (BareRun& run : bare) {
            const std::vector<double> micros = run.dots->stepWindow(StepsPerWindow);
            if (w >= WarmWindows) {
                run.stepMicros.insert(run.stepMicros.end(), micros.begin(), micros.end());
            }
        }
    }
    return true;
}

void prepareForDrawing(std::vector<std::unique_ptr<BenchScene>>& scenes,
                       std::vector<SceneResult>& results) {
    // A running world topped up to its exact size: what was added since the last step is drawn
    // as built, as the game draws a new element once before its first step.
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        scenes[s]->stepWindow(1);
        scenes[s]->replenish();
        scenes[s]->dropFlagged();
        results[s].drawn = scenes[s]->counts();
    }
}

void measureFrames(sf::RenderWindow& window, std::vector<std::unique_ptr<BenchScene>>& scenes,
                   std::vector<SceneResult>& results, int rounds, std::vector<double>& empties) {
    FrameBench frames(window);
    const auto sliceOf = [&](std::size_t s) {
        return s + 1 == scenes.size() ? HeavySlice : SceneSlice;
    };
    // Warm up the driver with every kind of frame before anything counts.
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        frames.emptySlice(WarmSlice);
        frames.sceneSlice(WarmSlice, [&] { scenes[s]->draw(window); });
    }
    double before = stats::median(frames.emptySlice(EmptySlice));
    empties.push_back(before);
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t s = 0; s < scenes.size(); ++s) {
            const double scene =
                stats::median(frames.sceneSlice(sliceOf(s), [&] { scenes[s]->draw(window); }));
            const double after = stats::median(frames.emptySlice(EmptySlice));
            empties.push_back(after);
            results[s].frameMillis.push_back(scene);
            results[s].frameRatios.push_back(scene / ((before + after) / 2.0));
            before = after;
        }
    }
}

double peakResidentMegabytes() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

void printCounts(const std::vector<std::unique_ptr<BenchScene>>& scenes,
                 const std::vector<SceneResult>& results) {
    std::printf("\nScenes as drawn (every step is measured from these sizes, topped up before "
                "it):\n");
    std::printf("  %-7s %8s %10s %10s %10s %6s %7s %8s\n", "scene", "enemies", "e-bullets",
                "s-bullets", "particles", "orbs", "shards", "markers");
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const SceneSize& n = results[s].drawn;
        std::printf("  %-7s %8zu %10zu %10zu %10zu %6zu %7zu %8zu\n", scenes[s]->name().c_str(),
                    n.enemies, n.enemyBullets, n.shipBullets, n.particles, n.orbs, n.shards,
                    n.markers);
    }
}

void printSteps(const std::vector<std::unique_ptr<BenchScene>>& scenes,
                const std::vector<SceneResult>& results, const std::vector<double>& keyboard) {
    std::printf("\nUpdate step (microseconds of the thread's processor time; manual time, so the "
                "hit-stop does not sleep;\nno key held, read through the input seam):\n");
    std::printf("  %-7s %7s %9s %9s %9s %9s %12s\n", "scene", "steps", "median", "p99", "mean",
                "max", "% of 1/60 s");
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const std::vector<double>& v = results[s].stepMicros;
        const double median = stats::median(v);
        std::printf("  %-7s %7zu %9.1f %9.1f %9.1f %9.1f %11.2f%%\n", scenes[s]->name().c_str(),
                    v.size(), median, stats::percentile(v, 0.99), stats::mean(v), stats::largest(v),
                    100.0 * median / StepBudgetMicros);
    }
    std::printf("  %-7s %7zu %9.1f %9.1f %9.1f %9.1f %11.2f%%\n", "keys", keyboard.size(),
                stats::median(keyboard), stats::percentile(keyboard, 0.99), stats::mean(keyboard),
                stats::largest(keyboard), 100.0 * stats::median(keyboard) / StepBudgetMicros);
    std::printf("  (keys: the ship's one reading of its 8 keys on the real keyboard every step, "
                "in wall-clock\n   time: on X11 one round trip to the server, mostly waiting. "
                "Add it to a scene's step for\n   the game's whole step.)\n");
}

void printBare(const std::vector<BareRun>& bare) {
    if (bare.size() < 2) {
        return;
    }
    std::printf("\nSFML alone: as many bare circles as the scenes have particles (radius 5, 30 "
                "points, in a deque),\neach moved and given a new fill colour per step, in the "
                "same windows:\n");
    for (const BareRun& run : bare) {
        std::printf("  %-12s %7zu steps, median %9.1f us\n", run.dots->name().c_str(),
                    run.stepMicros.size(), stats::median(run.stepMicros));
    }
    std::printf("  ratio %.2f\n",
                stats::median(bare.back().stepMicros) / stats::median(bare.front().stepMicros));
}

void printFrames(const std::vector<std::unique_ptr<BenchScene>>& scenes,
                 const std::vector<SceneResult>& results, const std::vector<double>& empties) {
    std::printf("\nFrame (draw + display) against empty frames (clear + display) between them:\n");
    std::printf("  empty frame: median %.2f ms over %zu slices (%.2f to %.2f)\n",
                stats::median(empties), empties.size(), stats::smallest(empties),
                stats::largest(empties));
    std::printf("  %-7s %6s %10s %13s %15s\n", "scene", "pairs", "frame ms", "ratio median",
                "ratio min-max");
    for (std::size_t s = 0; s < scenes.size(); ++s) {
        const SceneResult& r = results[s];
        std::printf("  %-7s %6zu %10.2f %13.2f %8.2f-%-6.2f\n", scenes[s]->name().c_str(),
                    r.frameRatios.size(), stats::median(r.frameMillis),
                    stats::median(r.frameRatios), stats::smallest(r.frameRatios),
                    stats::largest(r.frameRatios));
    }
}

void printGoals(double busyStep, double stressStep, double busyRatio) {
    std::printf("\nGoals:\n");
    std::printf("  busy step <= 1%% of the step budget (%.1f us): %.1f us, %s\n",
                StepBudgetMicros / 100.0, busyStep,
                busyStep <= StepBudgetMicros / 100.0 ? "met" : "MISSED");
    std::printf("  stress step <= 12 busy steps: %.1f times, %s\n", stressStep / busyStep,
                stressStep <= 12.0 * busyStep ? "met" : "MISSED");
    std::printf("  busy frame <= 3.3 empty frames: %.2f, %s\n", busyRatio,
                busyRatio <= 3.3 ? "met" : "MISSED");
}
// Frames of every scene, then the whole report; returns the bench line.
std::string measureFramesAndReport(sf::RenderWindow& window,
                                   std::vector<std::unique_ptr<BenchScene>>& scenes,
                                   std::vector<SceneResult>& results,
                                   const std::vector<double>& keyboard, int rounds) {
    prepareForDrawing(scenes, results);
    std::vector<double> empties;
    measureFrames(window, scenes, results, rounds, empties);
    const double rss = peakResidentMegabytes();

    std::printf("Kelvarin benchmark: LP_NUM_THREADS=%s, %ux%u window, antialiasing %u asked, "
                "%u granted\n",
                std::getenv("LP_NUM_THREADS"), window.getSize().x, window.getSize().y,
                GameWindowAntialiasing, window.getSettings().antialiasingLevel);
    printCounts(scenes, results);
    printSteps(scenes, results, keyboard);
    printFrames(scenes, results, empties);
    std::printf("\nPeak resident memory: %.1f MB\n", rss);

    const SceneResult& busy = results[1];
    const SceneResult& stress = results[2];
    const double busyStep = stats::median(busy.stepMicros);
    const double stressStep = stats::median(stress.stepMicros);
    const double busyRatio = stats::median(busy.frameRatios);
    printGoals(busyStep, stressStep, busyRatio);

    char line[256];
    std::snprintf(line, sizeof line,
                  "bench: step_busy_us=%.1f step_stress_us=%.1f frame_busy_ratio=%.2f "
                  "frame_stress_ratio=%.2f rss_mb=%.1f",
                  busyStep, stressStep, busyRatio, stats::median(stress.frameRatios), rss);
    return line;
}
} // namespace

int main(int argc, char** argv) {
    setDefaultEnvironment();
    const Plan plan = hasArgument(argc, argv, "--quick") ? QuickPlan : FullPlan;
    // Only the update steps, of one scene if named, for a profiler: no frames, no bench line.
    const bool stepsOnly = hasArgument(argc, argv, "--steps-only");
    const std::string onlyScene = argumentAfter(argc, argv, "--steps-only");
    const std::size_t stressScale = stepsOnly ? scaleArgument(argc, argv) : StressScale;
    if (stressScale == 0) {
        std::fprintf(stderr, "bench: --scale takes a whole number from 1 to %zu\n", MaxScale);
        return 2;
    }
    std::srand(Seed);
    TimeSource::useManual();

    sf::RenderWindow window;
    openGameWindow(window, "Kelvarin benchmark", false);

    std::vector<std::unique_ptr<BenchScene>> scenes;
    scenes.push_back(std::make_unique<BenchScene>("calm", SceneSize::calm()));
    scenes.push_back(std::make_unique<BenchScene>("busy", SceneSize::busy(1)));
    scenes.push_back(std::make_unique<BenchScene>("stress", SceneSize::busy(stressScale)));
    if (stepsOnly && !onlyScene.empty()) {
        scenes.erase(std::remove_if(scenes.begin(), scenes.end(),
                                    [&](const auto& scene) { return scene->name() != onlyScene; }),
                     scenes.end());
    }
    std::vector<SceneResult> results(scenes.size());

    std::vector<double> keyboard;
    // With --steps-only, every scene is also drawn after each of its windows into that folder.
    const std::string captureFolder = stepsOnly ? argumentAfter(argc, argv, "--capture") : "";
    std::vector<BareRun> bare;
    if (stepsOnly && onlyScene.empty()) {
        bare.push_back({std::make_unique<BareDots>("dots busy", SceneSize::busy(1).particles), {}});
        bare.push_back(
            {std::make_unique<BareDots>("dots stress", SceneSize::busy(stressScale).particles),
             {}});
    }
    const bool measured =
        measureSteps(scenes, results, keyboard, plan.stepWindows, captureFolder, bare);
    std::string line;
    if (measured && stepsOnly) {
        printSteps(scenes, results, keyboard);
        printBare(bare);
    } else if (measured) {
        line = measureFramesAndReport(window, scenes, results, keyboard, plan.frameRounds);
    }

    // The registries go before the window and the audio device, as when the game ends.
    scenes.clear();
    clearRegistries();
    window.close();

    if (!line.empty()) {
        std::printf("%s\n", line.c_str());
    }
    return measured ? 0 : 1;
}
