#pragma once

namespace sf {
class RenderTarget;
}

class StateManager;

// A screen: advanced one fixed step at a time and drawn once per frame.
class State {
public:
    explicit State(StateManager* manager) : manager(manager) {}
    virtual ~State() = default;
    virtual void update() = 0;
    // Clears the target itself and draws the whole screen.
    virtual void draw(sf::RenderTarget& target) = 0;

    StateManager* manager;
    bool active = false;
};
