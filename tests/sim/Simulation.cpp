/*
 * Runs the game in a loop of simulated frames, with a manual clock and random input in place of
 * the real ones. Each frame draws a length, advances the clock, lets the simulated player send
 * events, then runs the steps the game owes; every step calls back into `checkStep`, which hands
 * the world to `WorldChecks`. A witness on the message bus tallies what entities asked for and
 * raises a shared generation number at each new game, so the checks know when to forget the old
 * world. The first breach ends the loop. When the window closes, a new session is opened and the
 * same random sequence goes on.
 */
#include "sim/Simulation.hpp"

#include "app/Game.hpp"
#include "menu/MenuNames.hpp"
#include "menu/MenuState.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "messaging/Receiver.hpp"
#include "platform/Input.hpp"
#include "platform/TimeSource.hpp"
#include "play/GameState.hpp"
#include "sim/AllocationCount.hpp"
#include "sim/ChaosInput.hpp"
#include "sim/WorldFields.hpp"
#include "support/Events.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {
using testevents::buttonEvent;
using testevents::eventOfType;
using testevents::keyEvent;

// Frame lengths: mostly a steady 60 Hz, sometimes a slow frame, now and then a stall.
constexpr double SteadyFrameMin = 0.0155;
constexpr double SteadyFrameMax = 0.0178;
// Drawn only when no stall was, so the real share is 0.997 * 0.08, about 7.98% of frames.
constexpr double SlowFrameOdds = 0.08;
constexpr double SlowFrameMax = 0.1;
constexpr double StallOdds = 0.003;
constexpr double StallMax = 2.0;

// The player's habits, per frame.
constexpr double PauseOdds = 0.002;
constexpr double PadPauseOdds = 0.0005;
constexpr double OverlayOdds = 0.0005;
constexpr double FocusLossOdds = 0.0005;
// Focus returns far sooner than it goes: 1 in 100 frames against 1 in 2,000, so a loss lasts about
// 100 frames on average.
constexpr double FocusBackOdds = 0.01;
constexpr double SkipIntroOdds = 0.02;
constexpr double MenuKeyOdds = 0.02;
constexpr double MenuChooseOdds = 0.002;
constexpr double FullscreenRoundOdds = 0.1; // per pause
// Pauses: mostly short, some of a few seconds, a few long enough to fetch a drink.
constexpr double ShortPauseOdds = 0.5;
constexpr double MediumPauseOdds = 0.4;
constexpr double ShortPauseMax = 1.0;
constexpr double MediumPauseMax = 5.0;
constexpr double LongPauseMax = 30.0;
constexpr double RestartWaitMax = 4.0;
constexpr int DrawEvery = 600;
// The play screen drawn off screen for its pixels' digest, every so many steps.
constexpr long PixelsEvery = 7;
constexpr unsigned PixelWidth = 1280;
constexpr unsigned PixelHeight = 720;

// What one request makes: a six-shot is three bullets, an enemy's fall a burst of 64 particles.
constexpr long SixShotBullets = 3;
// The witness sees the request, not what it creates, so these two counts must match the game. Too
// low, and the bounds in `WorldChecks` report a correct world as overfull; too high, and they let
// extra bullets or particles pass.
constexpr long DeathBurstParticles = 64;

constexpr unsigned RestartButton = 0;
constexpr unsigned PauseButton = 7;
const sf::Time StartOfTime = sf::seconds(1000.f);

constexpr sf::Keyboard::Key MenuKeys[] = {
    sf::Keyboard::Up, sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Right,
    sf::Keyboard::W,  sf::Keyboard::S,    sf::Keyboard::A,    sf::Keyboard::D};
constexpr sf::Keyboard::Key IntroSkipKeys[] = {sf::Keyboard::Escape, sf::Keyboard::Space,
                                               sf::Keyboard::Return};
// From the pause page: open the options, step down to the display mode, switch it, apply.
constexpr sf::Keyboard::Key FullscreenRound[] = {
    sf::Keyboard::Down,  sf::Keyboard::Return, sf::Keyboard::Down,  sf::Keyboard::Down,
    sf::Keyboard::Right, sf::Keyboard::Down,   sf::Keyboard::Return};

// Last on the bus: sees what no one claimed, after the play screen has acted on it. A new game
// shows here as a "play game" the play screen took, or a game over that ended under a key. It
// also tallies what the entities asked the play screen to make.
class Witness : public Receiver {
public:
    Witness(const GameState& play, long& generation) : play(play), generation(generation) {}
    // Returning false leaves the message unclaimed. The two new-game signs share one condition, so
    // a message that shows both raises the generation once.
    bool receive(Message& message) override {
        if ((message.id == msg::PlayGame.id && play.active) || (wasOver && !play.gameOver)) {
            ++generation;
        }
        wasOver = play.gameOver;
        if (message.id == msg::FullscreenChanged.id) {
            ++fullscreenSwitches;
        } else if (message.id == msg::CreateBullet.id) {
            // A plain request adds 1 and a split one 3. Bouncing bullets are tallied apart because
            // they may fly longer, and the checks sum them over a longer window.
            const long count = flag(message, param::SplitInSix) ? SixShotBullets : 1;
            (flag(message, param::Bouncing) ? emitted.bouncingBullets : emitted.bullets) += count;
        } else if (message.id == msg::CreateParticle.id) {
            ++emitted.particles;
        } else if (message.id == msg::CreateDeathParticles.id) {
            emitted.particles += DeathBurstParticles;
        }
        return false;
    }
    // A game over can begin in a step with no later message to show it. Refreshing the flag after
    // each step lets the next message notice that it was cleared.
    void noteStep() { wasOver = play.gameOver; }
    // Hands over the tally and zeroes it in one go, so no request is counted for two steps.
    StepEmissions takeEmissions() { return std::exchange(emitted, StepEmissions{}); }

    long fullscreenSwitches = 0;

private:
    static bool flag(const Message& message, const char* name) {
        // A parameter the message does not carry reads as false.
        const bool* value = message.getParam<bool>(name);
        return value != nullptr && *value;
    }

    const GameState& play;
    long& generation;
    bool wasOver = false;
    StepEmissions emitted;
};

// FNV-1a over the bytes of every field of the world: equal worlds, equal digests.
class Digest : public WorldFields::Sink {
public:
    // Name and index are ignored: only the values and their order count. The hash works on bit
    // patterns, so 0.0 and -0.0 give different digests although they compare equal.
    void field(const char*, std::size_t, double value) override {
        unsigned char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        for (const unsigned char byte : bytes) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    std::uint64_t hash = 14695981039346656037ull;
};

std::uint64_t digestOf(const GameState& play) {
    Digest digest;
    WorldFields::visit(play, digest);
    return digest.hash;
}

// FNV-1a over every byte of the play screen drawn into `canvas`: equal frames, equal digests.
std::uint64_t pixelDigestOf(GameState& play, sf::RenderTexture& canvas) {
    play.draw(canvas);
    // Finishes the drawing; SFML requires it before the texture is read.
    canvas.display();
    const sf::Image image = canvas.getTexture().copyToImage();
    const sf::Uint8* bytes = image.getPixelsPtr();
    // Four bytes per pixel, so 1280 x 720 gives 3,686,400 bytes. The cast makes the whole product
    // `std::size_t`.
    const std::size_t count = static_cast<std::size_t>(image.getSize().x) * image.getSize().y * 4;
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < count; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

// Owns the session, the player's state and the report. One random engine serves both the driver
// and its input, so one extra draw anywhere shifts every later choice of that seed.
class Driver {
public:
    Driver(unsigned seed, long frames, const SimOptions& options)
        : seed(seed), frames(frames), options(options), random(seed), input(random) {}

    SimReport run() {
        // Covers code that draws from `std::rand`; the driver's own choices come from `random`.
        std::srand(seed);
        // Clock and input must be in place before the session opens, so that the game is built
        // under them.
        TimeSource::useManual(StartOfTime);
        Input::setSource(&input);
        openSession();
        // On a breach the counter still moves on once: a failure in frame 41 is stored as 41,
        // while `report.frames` ends at 42.
        for (report.frames = 0; report.frames < frames && !report.failure; ++report.frames) {
            frameLength = frameSeconds();
            // The clock moves before the frame is measured, and the player acts before the steps
            // run, so these steps already see this frame's time and keys.
            TimeSource::advance(sf::seconds(static_cast<float>(frameLength)));
            game->measureFrame();
            act();
            game->runOwedSteps();
            if (report.frames % DrawEvery == 0 && game->window.isOpen()) {
                game->drawFrame();
            }
            if (!game->window.isOpen()) {
                closeSession();
                openSession();
            }
        }
        // `play` points into the game, so the digest has to come before the session closes.
        report.digest = digestOf(*play);
        closeSession();
        // The input source is a member of this driver and must not stay registered after it is
        // gone. Focus and clock are global too and go back for the next run.
        Input::setSource(nullptr);
        Input::setFocused(true);
        TimeSource::useReal();
        return report;
    }

private:
    bool chance(double odds) { return std::bernoulli_distribution(odds)(random); }
    double uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    }
    template <typename T, std::size_t N> T pick(const T (&choices)[N]) {
        // The distribution includes both ends, hence N - 1.
        return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
    }

    void openSession() {
        ++report.sessions;
        game = std::make_unique<Game>();
        play = dynamic_cast<GameState*>(game->states.get(screen::Play));
        menu = dynamic_cast<MenuState*>(game->states.get(screen::Menu));
        witness = std::make_unique<Witness>(*play, generation);
        game->bus.addReceiver(witness.get());
        // A new session counts as a new game, so the checks do not compare its world with the last
        // session's.
        ++generation;
        // The window system decides a new window's focus; the simulated player decides here.
        Input::setFocused(focused);
        // Set before the run begins, so that no step goes unchecked.
        game->afterStep = [this] { checkStep(); };
        game->beginRun();
        wasPaused = false;
        wasOver = false;
        restartLeft = -1.0;
        queued.clear();
    }

    void closeSession() {
        // Each session has its own witness, so its count is added to the total before the witness
        // goes.
        report.fullscreenSwitches += witness->fullscreenSwitches;
        game->endRun();
        witness.reset();
        game.reset();
    }

    double frameSeconds() {
        if (chance(StallOdds)) {
            ++report.stalls;
            return uniform(SlowFrameMax, StallMax);
        }
        if (chance(SlowFrameOdds)) {
            return uniform(SteadyFrameMax, SlowFrameMax);
        }
        return uniform(SteadyFrameMin, SteadyFrameMax);
    }

    void act() {
        input.fidget();
        if (chance(focused ? FocusLossOdds : FocusBackOdds)) {
            focused = !focused;
            ++report.focusChanges;
            translate(eventOfType(focused ? sf::Event::GainedFocus : sf::Event::LostFocus));
        }
        if (chance(OverlayOdds)) {
            press(sf::Keyboard::F12);
        }
        // Kept to tell whether this frame's events switched the display mode; if so, the simulated
        // focus is set again below.
        const long switches = witness->fullscreenSwitches;
        if (game->states.current == menu) {
            actInMenu();
        } else {
            actInPlay();
        }
        if (witness && witness->fullscreenSwitches != switches) {
            Input::setFocused(focused);
        }
    }

    void actInMenu() {
        if (menu->introActive) {
            if (chance(SkipIntroOdds)) {
                press(pick(IntroSkipKeys));
            }
            return;
        }
        // True only in the first menu frame after play, so a pause gets one length and at most one
        // fullscreen round. `actInPlay` clears the flag.
        if (!wasPaused) {
            wasPaused = true;
            ++report.pauses;
            pauseLeft = pauseLength();
            if (menu->currentPage == pagename::Pause && chance(FullscreenRoundOdds)) {
                queued.assign(std::begin(FullscreenRound), std::end(FullscreenRound));
            }
        }
        // Runs down even while queued keys are pressed. Once it is used up it stays so, and the
        // leaving key is pressed each frame until the menu is gone.
        pauseLeft -= frameLength;
        // One key per frame, ahead of everything else: the seven keys of a fullscreen round take
        // seven frames, even in a pause shorter than that.
        if (!queued.empty()) {
            press(queued.front());
            queued.pop_front();
        } else if (pauseLeft > 0.0) {
            if (chance(MenuKeyOdds)) {
                press(pick(MenuKeys));
            } else if (chance(MenuChooseOdds)) {
                press(sf::Keyboard::Return);
            }
        } else {
            // Back to the game: Escape leaves the pause and options pages, Return chooses on the
            // main page (whatever has the focus: it may be Quit).
            press(menu->currentPage == pagename::Main ? sf::Keyboard::Return
                                                      : sf::Keyboard::Escape);
        }
    }

    void actInPlay() {
        wasPaused = false;
        if (play->gameOver) {
            // Negative means no wait is running. The wait is drawn once per game over; after the
            // restart key it goes back to -1, so a game still over gets a new wait.
            if (restartLeft < 0.0) {
                restartLeft = uniform(0.0, RestartWaitMax);
            }
            restartLeft -= frameLength;
            if (restartLeft <= 0.0) {
                restartLeft = -1.0;
                if (input.padConnected() && chance(0.5)) {
                    translate(buttonEvent(RestartButton));
                } else {
                    press(sf::Keyboard::Space);
                }
            }
            return;
        }
        if (chance(PauseOdds)) {
            press(sf::Keyboard::Escape);
        } else if (input.padConnected() && chance(PadPauseOdds)) {
            translate(buttonEvent(PauseButton));
        }
    }

    double pauseLength() {
        if (chance(ShortPauseOdds)) {
            return uniform(0.0, ShortPauseMax);
        }
        // Reached only in the half of cases that are not short, so the odds are rescaled: 0.4 /
        // 0.5 = 0.8, and 0.5 * 0.8 gives the intended 0.4. The remaining 0.1 are long pauses.
        if (chance(MediumPauseOdds / (1.0 - ShortPauseOdds))) {
            return uniform(ShortPauseMax, MediumPauseMax);
        }
        return uniform(MediumPauseMax, LongPauseMax);
    }

    // Both events fall in the same frame. If the press closes the window, `translate` drops the
    // release.
    void press(sf::Keyboard::Key key) {
        translate(keyEvent(key));
        translate(keyEvent(key, sf::Event::KeyReleased));
    }

    // Pausing and resuming happen here, between steps: the world just before a pause is what
    // the steps behind the menu and the resume must show.
    void translate(const sf::Event& event) {
        if (!game->window.isOpen()) {
            return;
        }
        // The play screen must be both current and active; otherwise there is no running game to
        // pause.
        const bool wasPlaying = game->states.current == play && play->active;
        const bool pausedBefore = game->states.current == menu && play->active;
        std::vector<double> before;
        if (wasPlaying) {
            // Taken before the event is handled, since afterwards the world could already have
            // changed. The copy is made only when a pause can follow.
            before = WorldChecks::picture(*play);
        }
        // The picture belongs to the game it was taken in. If leaving the menu starts a new game,
        // the generation differs and `resumedAt` drops the picture without comparing.
        const long generationBefore = generation;
        game->translateEvent(event);
        if (wasPlaying && game->states.current == menu) {
            checks.pausedAt(std::move(before), generationBefore);
        } else if (pausedBefore && game->states.current == play) {
            noteBreach(checks.resumedAt(*play, generation));
        }
    }

    void noteBreach(std::optional<Breach> breach) {
        // Only the first breach is kept; later ones may just follow from it.
        if (breach && !report.failure) {
            report.failure = SimFailure{seed, report.frames, report.steps, *breach};
        }
    }

    void checkStep() {
        ++report.steps;
        // A new game since the last step began this one with the game over cleared.
        const bool overBefore = wasOver && generation == stepGeneration;
        // Updated after the comparison above, which needs the generation of the previous step.
        stepGeneration = generation;
        wasOver = play->gameOver;
        witness->noteStep();
        const bool onPlay = game->states.current == play;
        // Counts the step in which the game ends, not the steps that follow while it stays over.
        if (onPlay && !overBefore && play->gameOver) {
            ++report.gamesOver;
        }
        const bool paused = game->states.current == menu && play->active;
        if (options.recordSteps) {
            report.stepDigests.push_back(digestOf(*play));
            report.stepFrames.push_back(report.frames);
        }
        if (options.recordPixels) {
            const bool drawn = onPlay && report.steps % PixelsEvery == 0;
            // Pushes a 0 for steps not drawn, so entry i still belongs to step i + 1.
            report.stepPixels.push_back(drawn ? pixelDigestOf(*play, offScreen()) : 0);
        }
        // One reading per generation, at its first step on the play screen; steps behind the menu
        // wait. The counter starts at -1, so the first game is read too.
        if (options.countAllocations && onPlay && generation != countedGeneration) {
            countedGeneration = generation;
            report.gameStarts.push_back({report.sessions, report.frames, report.steps,
                                         AllocationCount::live(), AllocationCount::liveBytes()});
        }
        // Taken before the early return and on paused steps as well, so one step's requests never
        // spill into the next.
        const StepEmissions emitted = witness->takeEmissions();
        if (report.failure) {
            return;
        }
        // The step in which the game ends still counts as playing; the ones after it do not, until
        // a new game begins.
        noteBreach(checks.afterStep(*play, paused, onPlay && !overBefore, generation, emitted));
    }

    unsigned seed;
    long frames;
    SimOptions options;
    // Must stay declared before `input`: members are built in this order, and `input` is given a
    // reference to the engine.
    std::mt19937 random;
    ChaosInput input;
    std::unique_ptr<Game> game;
    GameState* play = nullptr;
    MenuState* menu = nullptr;
    std::unique_ptr<Witness> witness;
    WorldChecks checks;
    SimReport report;
    // Shared with the witness by reference and never reset between sessions, so no two games of a
    // run have the same number.
    long generation = 0;
    long countedGeneration = -1;
    long stepGeneration = 0;
    bool focused = true;
    bool wasOver = false;
    bool wasPaused = false;
    double frameLength = 0.0;
    double pauseLeft = 0.0;
    double restartLeft = -1.0;
    std::deque<sf::Keyboard::Key> queued;
    std::unique_ptr<sf::RenderTexture> canvas;

    // Made at the first drawing, so runs that record no pixels make no texture.
    sf::RenderTexture& offScreen() {
        if (!canvas) {
            canvas = std::make_unique<sf::RenderTexture>();
            canvas->create(PixelWidth, PixelHeight);
        }
        return *canvas;
    }
};
} // namespace

// With `frames` at zero or below no step is simulated, yet a session is still opened, digested and
// closed.
SimReport simulate(unsigned seed, long frames, const SimOptions& options) {
    return Driver(seed, frames, options).run();
}
