/*
 * Turns messages into changes of the running game. `receive` picks a handler by message id; the
 * handlers read typed parameters from the message and drop it when a needed one is absent. Key and
 * button presses pause or restart, while the other messages append bullets and particles or set
 * the shake counter, which the update step then moves, removes and counts down.
 */
#include "play/GameState.hpp"

#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "platform/PadButtons.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <SFML/Window/Event.hpp>

namespace {
constexpr unsigned RestartButton = padbutton::South;
constexpr unsigned PauseButton = padbutton::Start;
constexpr int SixShotCount = 3;
constexpr float SixShotSpread = 120.f;
constexpr int DeathParticleCount = 64;

// An absent flag counts as false, so a sender may leave it out.
bool flagOrFalse(const Message& message, const char* name) {
    const bool* flag = message.getParam<bool>(name);
    return flag != nullptr && *flag;
}
} // namespace

bool GameState::receive(Message& message) {
    // Until the first "play game" the screen ignores everything.
    if (!active) {
        return false;
    }
    if (message.id == msg::KeyPressed.id) {
        // Only this branch can make `receive` return true, and only for Escape.
        return onKeyPressed(message);
    }
    if (message.id == msg::ButtonPressed.id) {
        onButtonPressed(message);
    } else if (message.id == msg::PlayGame.id) {
        // The `active` check above drops this message too, so a new game starts here only once the
        // screen is already active.
        newGame();
    } else if (message.id == msg::CreateBullet.id) {
        createBullets(message);
    } else if (message.id == msg::CreateParticle.id) {
        createParticle(message);
    } else if (message.id == msg::CreateDeathParticles.id) {
        createDeathParticles(message);
    } else if (message.id == msg::ScreenShake.id) {
        setShake(message);
    }
    return false;
}

bool GameState::onKeyPressed(const Message& message) {
    const auto* event = message.getParam<sf::Event>(param::Event);
    if (event == nullptr) {
        return false;
    }
    // `sf::Event` is a union: `key` may be read only for key events, so `receive` must route no
    // other kind here.
    if (event->key.code == sf::Keyboard::Escape) {
        sendPause();
        return true;
    }
    if (event->key.code == sf::Keyboard::Space) {
        restartAfterGameOver();
    }
    return false;
}

void GameState::onButtonPressed(const Message& message) {
    const auto* event = message.getParam<sf::Event>(param::Event);
    if (event == nullptr) {
        return;
    }
    if (event->joystickButton.button == RestartButton) {
        // Cleared even when no game is over, so the next pause press pauses.
        pauseLatch = false;
        restartAfterGameOver();
    } else if (event->joystickButton.button == PauseButton) {
        // The press that resumes from the pause page reaches this screen too: it only clears
        // the latch instead of pausing again at once.
        if (pauseLatch) {
            pauseLatch = false;
        } else {
            pauseLatch = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
            sendPause();
        }
    }
}

// Does nothing while a game is running, so Space and the restart button are harmless during play.
void GameState::restartAfterGameOver() {
    if (gameOver) {
        // one-name: SpaceOrButtonZeroAfterGameOverStartsAFreshGame -- mull-ignore-next: cxx_remove_void_call
        playSound(asset::SoundBeep3);
        newGame();
    }
}

void GameState::sendPause() {
    Message pause(msg::PauseGame);
    bus->send(pause);
}

void GameState::createBullets(const Message& message) {
    const int* type = message.getParam<int>(param::Type);
    const auto* position = message.getParam<sf::Vector2f>(param::Position);
    const float* angle = message.getParam<float>(param::Angle);
    const float* radius = message.getParam<float>(param::Radius);
    // All four values are required; only the two flags are optional.
    if (type == nullptr || position == nullptr || angle == nullptr || radius == nullptr) {
        return;
    }
    const bool bouncing = flagOrFalse(message, param::Bouncing);
    if (flagOrFalse(message, param::SplitInSix)) {
        // The bullets share everything but the angle: 30 gives 30, 150 and 270.
        for (int i = 0; i < SixShotCount; ++i) {
            bullets.emplace_back(*type, *position, *angle + static_cast<float>(i) * SixShotSpread,
                                 *radius, bouncing);
        }
    } else {
        bullets.emplace_back(*type, *position, *angle, *radius, bouncing);
    }
}

void GameState::createParticle(const Message& message) {
    if (const auto* position = message.getParam<sf::Vector2f>(param::Position)) {
        particles.emplace_back(*position, ParticleType::Trail);
    }
}

void GameState::createDeathParticles(const Message& message) {
    const auto* position = message.getParam<sf::Vector2f>(param::Position);
    if (position == nullptr) {
        return;
    }
    // Every piece starts at the same point.
    for (int i = 0; i < DeathParticleCount; ++i) {
        particles.emplace_back(*position, ParticleType::Debris);
    }
}

void GameState::setShake(const Message& message) {
    // A new shake replaces what is left of the old one.
    if (const int* steps = message.getParam<int>(param::Time)) {
        // `shakeAndGlide` shakes while this is above 1 and recentres the view at 1, so 20 gives 19
        // shaken steps and then the recentring.
        shakeSteps = *steps;
    }
}
