#include "app/FPSTracker.hpp"
#include "app/Game.hpp"
#include "resources/Registries.hpp"

void Game::run() {
    beginRun();
    while (window.isOpen()) {
        frame();
    }
    endRun();
}

void Game::beginRun() {
    overlay = std::make_unique<FPSTracker>();
    frameClock.restart();
    accumulator = 0.0;
}

void Game::frame() {
    measureFrame();
    // Only the real program's window has events of its own, and mull runs the test programs
    // alone: without them, Program.ClosesCleanlyOnWindowClose never sees the game end.
    // mull-ignore-next: cxx_remove_void_call
    handleEvents();
    runOwedSteps();
    drawFrame();
}

void Game::measureFrame() {
    const double frameSeconds = static_cast<double>(frameClock.restart().asSeconds());
    accumulator += frameSeconds;
    if (showFps) {
        overlay->update(frameSeconds);
    }
}

void Game::runOwedSteps() {
    // No cap: after a long frame every owed step runs before the next draw.
    while (accumulator >= FIXED_STEP) {
        if (states.current != nullptr) {
            states.current->update();
        }
        accumulator -= FIXED_STEP;
        if (afterStep) {
            afterStep();
        }
    }
}

void Game::drawFrame() {
    if (states.current != nullptr) {
        states.current->draw(window);
    }
    if (showFps) {
        window.draw(*overlay, sf::RenderStates::Default);
    }
    // Only the screen shows whether the frame was put in the window (a test reading the window
    // back reads the frame drawn either way), which the end-to-end scripts look at and mull does
    // not run: left out, E2E.Window, E2E.MenuKeyboard and E2E.Play fail.
    // mull-ignore-next: cxx_remove_void_call
    window.display();
}

void Game::endRun() {
    clearRegistries();
    overlay.reset();
}
