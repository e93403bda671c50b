#pragma once

#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "play/GameState.hpp"
#include "resources/TextRegistry.hpp"
#include "screens/StateManager.hpp"
#include "support/Events.hpp"
#include "support/FakeInput.hpp"
#include "support/ManualTime.hpp"
#include "support/RecordingReceiver.hpp"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace playtest {
constexpr float Step = 1.f / 60.f;
} // namespace playtest

// A play screen on its own bus, behind a recorder that stands where the shell stands, with
// time held still and the keys in the test's hands. Owned by a StateManager as in the game.
struct PlayFixture : public ::testing::Test {
    ManualTime time;
    FakeInput input;
    MessageBus bus;
    RecordingReceiver shell;
    StateManager states;
    GameState* play = nullptr;

    void SetUp() override {
        std::srand(1234);
        bus.addReceiver(&shell);
        auto screen = std::make_unique<GameState>(&states, &bus, 1280.f, 720.f);
        play = screen.get();
        states.addState("game", std::move(screen));
    }
    void TearDown() override { clearTexts(); }

    // What the shell and the menu do on "play game": make the screen current, then start.
    void startPlaying() {
        states.switchTo("game");
        send(msg::PlayGame);
    }
    // One fixed step of the main loop, with the time it takes.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            time.advance(playtest::Step);
            play->update();
        }
    }
    // Through the bus, as every sender in the game does.
    void send(const char* name) {
        Message message(name);
        bus.send(message);
    }
    void send(Message& message) { bus.send(message); }
    // Straight to the screen, to see whether it consumes the message.
    bool deliver(Message& message) { return play->receive(message); }
    bool deliverEvent(const char* name, const sf::Event& event) {
        Message message(name);
        message.setParam(param::Event, event);
        return deliver(message);
    }
    // Lets the ship stand still and take every change: no blink, no shield.
    void exposeShip(int form = Form::Triangle) {
        play->player.setForm(form);
        play->player.invulnerableSteps = 0;
    }
};
