/*
 * Runs the program at a fixed simulation rate under a variable frame rate. Each frame adds its
 * measured time to the accumulator, handles window events, spends the accumulator in FIXED_STEP
 * slices and draws once. Frames belong between beginRun and endRun, since the overlay exists only
 * then and showFps makes a frame dereference it.
 */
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
    // whole-program: tests/app/program_close_test.sh -- mull-ignore-next: cxx_remove_void_call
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
        // The remainder carries over: a 0.040 s frame runs two steps and leaves about 0.0067 s for
        // the next.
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
    // whole-program: tests/e2e/window.sh, menu_keyboard.sh, play.sh -- mull-ignore-next: cxx_remove_void_call
    window.display();
}

void Game::endRun() {
    clearRegistries();
    overlay.reset();
}
