/*
 * Builds the play screen and puts it at the start of a game. The constructor joins the bus and
 * then runs newGame, which empties the entity lists, places the first orb, sets the timers and
 * lays out the texts, the health bars and the game over animation. The tweens are copied from
 * constants or built afresh, so a repeated call plays them from their first step.
 */
#include "play/GameState.hpp"

#include "entities/Geometry.hpp"
#include "messaging/MessageBus.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/Rect.hpp>

namespace {
const sf::Vector2f FirstOrbPosition(geo::ArenaCentreX, 240.f);
// Both first delays hold only until the first orb is collected: collectOrbs then sets the wave
// timer to 0 and the orb timer to 400.
constexpr int FirstWaveDelay = 100000;
constexpr int FirstOrbDelay = 40000;

constexpr unsigned TimerSize = 16;
constexpr unsigned GameOverSize = 64;
constexpr unsigned PressSize = 28;
const sf::Vector2f TimerPosition(geo::ArenaCentreX, 72.f);
// Below the arena until the game over moves them in.
const sf::Vector2f OffscreenTextPosition(geo::ArenaCentreX, 2000.f);

const sf::Vector2f BarPosition(160.f, 32.f);
const sf::Color FrameColour(160, 160, 160);
constexpr float FrameThickness = 3.f;
constexpr float FillGrowSteps = 100.f;
constexpr float TrailGrowSteps = 50.f;

// Overlay alpha 0 -> 180, "Game Over!" up from below to y 180, "press" down to y 540.
const Tween OverlayFade{EaseKind::QuadOut, 0.f, 0.f, 180.f, 180.f};
// The third and fourth numbers are the start and the change, not the end: 1800 - 1620 gives 180.
const Tween GameOverRise{EaseKind::ExpoOut, 0.f, 1800.f, -1620.f, 100.f};
const Tween PressDrop{EaseKind::BounceOut, 0.f, -100.f, 640.f, 180.f};
} // namespace

GameState::GameState(StateManager* manager, MessageBus* bus, float width, float height)
    : State(manager), bus(bus), width(width), height(height), player(bus) {
    // The ship registered itself while being built, so the bus order is ship, then screen.
    bus->addReceiver(this);
    newGame();
}

GameState::~GameState() = default;

void GameState::newGame() {
    const sf::FloatRect arena(0.f, 0.f, width, height);
    // Besides framing the arena, reset turns the view's rotation back to 0.
    view.reset(arena);
    player.reset();
    enemies.clear();
    bullets.clear();
    particles.clear();
    shiftOrbs.clear();
    shiftShards.clear();
    spawnMarkers.clear();
    waveTimer = FirstWaveDelay;
    started = false;
    orbTimer = FirstOrbDelay;
    // Has to come after the lists are cleared. Collecting this orb is what sets started and brings
    // on the waves.
    shiftOrbs.emplace_back(FirstOrbPosition);
    gameClock.restart();
    // one-name: TimerTextShowsWholeSecondsSinceTheNewGame -- mull-ignore-next: cxx_remove_void_call
    createText(palette::Grey, "00:00", TimerText, TimerPosition, asset::FontMain, TimerSize,
               TextAlign::Centre);
    setupHealthBar();
    gameOver = false;
    gameOverSteps = 0;
    const sf::Vector2f arenaSize(width, height);
    gameOverOverlay.setSize(arenaSize);
    sf::Color transparentFloor = palette::Background;
    // The overlay keeps the floor's colour and begins invisible; only its alpha has to change for
    // the fade.
    transparentFloor.a = 0;
    gameOverOverlay.setFillColor(transparentFloor);
    overlayAlphaTween = OverlayFade;
    gameOverTextTween = GameOverRise;
    pressTextTween = PressDrop;
    // one-name: GameOverFreezesTheWorldWhileItsAnimationPlays -- mull-ignore-next: cxx_remove_void_call
    createText(palette::Grey, "Game Over!", GameOverText, OffscreenTextPosition, asset::FontMain,
               GameOverSize, TextAlign::Centre);
    // one-name: GameOverFreezesTheWorldWhileItsAnimationPlays -- mull-ignore-next: cxx_remove_void_call
    createText(palette::Grey, "Press the A button to try again", PressText, OffscreenTextPosition,
               asset::FontMain, PressSize, TextAlign::Centre);
}

// Lays the three bars on the same rectangle, 960 by 18 with the default lengths, so that fill and
// trail can shrink inside one fixed frame.
void GameState::setupHealthBar() {
    const sf::Vector2f barSize(barLength, barHeight);
    for (sf::RectangleShape* bar : {&healthFrame, &healthFill, &healthTrail}) {
        bar->setSize(barSize);
        bar->setPosition(BarPosition);
    }
    healthFrame.setFillColor(sf::Color::Transparent);
    healthFrame.setOutlineColor(FrameColour);
    // A positive thickness grows outwards, so the outline surrounds the bar without covering the
    // fill.
    healthFrame.setOutlineThickness(FrameThickness);
    healthFill.setFillColor(palette::Grey);
    healthTrail.setFillColor(palette::Red);
    // Both bars grow in from empty: the red one quickly, the grey one with a bounce.
    healthFillTween = Tween{EaseKind::BounceOut, 0.f, 0.f, barLength, FillGrowSteps};
    // retargetHealthBar later replaces both tweens, starting from the widths the bars have at that
    // moment, so a hit during this growth causes no jump.
    healthTrailTween = Tween{EaseKind::QuadOut, 0.f, 0.f, barLength, TrailGrowSteps};
}
