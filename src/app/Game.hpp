#pragma once

#include "entities/Geometry.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Receiver.hpp"
#include "platform/Clock.hpp"
#include "platform/LostDisplayHandler.hpp"
#include "screens/StateManager.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <functional>
#include <memory>
#include <string>

class FPSTracker;

// One fixed simulation step: every screen advances by exactly this much.
constexpr double FIXED_STEP = 1.0 / 60.0;

// The names the two screens are registered under.
namespace screen {
constexpr const char* Menu = "menu";
constexpr const char* Play = "game";
} // namespace screen

// The program: the window, the bus, the screens and the main loop.
class Game : public Receiver {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The whole life of the program: frames until the window closes, then the registries
    // are emptied.
    void run();
    bool receive(Message& message) override;

    // The loop in its parts, so a test can run frames one at a time.
    void beginRun();
    void frame();
    void endRun();
    // One frame in its parts, for a driver that brings its own events instead of the window's.
    void measureFrame();
    void runOwedSteps();
    void drawFrame();
    // One window event, as the event queue would deliver it.
    void translateEvent(const sf::Event& event);

    MessageBus bus;
    StateManager states;
    // From before the window opens until after it is gone, a lost display ends the game.
    LostDisplayHandler lostDisplay;
    sf::RenderWindow window;
    int width = static_cast<int>(geo::ArenaWidth);
    int height = static_cast<int>(geo::ArenaHeight);
    std::string title = "Quarnet - Kelvarin";
    bool showFps = false;

    double accumulator = 0.0;
    FPSTracker* fpsOverlay() const { return overlay.get(); }
    // Called after every fixed step when set: the simulation checks the world there.
    std::function<void()> afterStep;

private:
    void createWindow(bool fullscreen);
    void handleEvents();

    std::unique_ptr<FPSTracker> overlay;
    Clock frameClock;
};
