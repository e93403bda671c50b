#pragma once

#include "SceneSize.hpp"

#include "messaging/MessageBus.hpp"
#include "screens/StateManager.hpp"

#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

class GameState;

namespace sf {
class RenderTarget;
}

// One play screen with its own bus, brought back to a fixed size before every measured step.
// Every scene runs on its own timeline of the manual time source, so the enemies' clocks see
// only the steps of their own world, and the hit-stop advances that timeline instead of
// sleeping.
class BenchScene {
public:
    BenchScene(std::string name, const SceneSize& size);
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    // Brings every list back to the scene's size and the ship back to full health (untimed).
    void replenish();
    // Takes out what is flagged for removal, so the lists hold exactly the scene to draw.
    void dropFlagged();
    // Runs `steps` update steps, each from the scene's size, and returns the cost of each in
    // microseconds (the topping up is not counted).
    std::vector<double> stepWindow(int steps);
    void draw(sf::RenderTarget& target);

    const std::string& name() const { return sceneName; }
    // What the lists hold right now.
    SceneSize counts() const;
    // A game over would freeze the world and make the figures meaningless.
    bool reachedGameOver() const;

private:
    void topUp();
    void refillEnemies();
    void refillBullets(int type, std::size_t wanted);
    void refillParticles();
    void refillOrbs();
    void refillShards();
    void refillMarkers();
    sf::Vector2f awayFromShip() const;
    int nextKind();

    std::string sceneName;
    SceneSize size;
    MessageBus bus;
    StateManager states;
    GameState* game = nullptr;
    sf::Time timeline;
    int kindCounter = 0;
};
