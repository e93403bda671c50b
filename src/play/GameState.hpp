#pragma once

#include "entities/Bullet.hpp"
#include "entities/Enemy.hpp"
#include "entities/Palette.hpp"
#include "entities/Particle.hpp"
#include "entities/Player.hpp"
#include "entities/ShiftOrb.hpp"
#include "entities/ShiftShard.hpp"
#include "entities/SpawnMarker.hpp"
#include "entities/Tween.hpp"
#include "messaging/Receiver.hpp"
#include "platform/Clock.hpp"
#include "play/ReachGrid.hpp"
#include "play/SlotRing.hpp"
#include "screens/State.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/View.hpp>

#include <cstddef>
#include <deque>
#include <vector>

class MessageBus;
class Message;
class StateManager;

// The play screen: owns the whole world of a game, from the first orb to the game over, and
// talks to the rest of the program only through the bus.
class GameState : public State, public Receiver {
public:
    GameState(StateManager* manager, MessageBus* bus, float width, float height);
    ~GameState() override;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    void update() override;
    void draw(sf::RenderTarget& target) override;
    bool receive(Message& message) override;

    void newGame();
    void setupHealthBar();
    // Rolls one wave of spawn markers and the wait before the next one.
    void spawnWave();
    void handleCollisions();
    // The ship's health rule: invulnerability, shield and clamping to 0..maxHealth.
    void changeHealth(float delta);
    void retargetHealthBar();

    // The named texts of a game.
    static constexpr const char* TimerText = "timer";
    static constexpr const char* GameOverText = "gameover_t";
    static constexpr const char* PressText = "press";

    MessageBus* bus;
    bool pauseLatch = false;
    sf::View view;
    float width;
    float height;
    Player player;
    // The lists made and gone by the hundred every step of a crowded game: each ring keeps its
    // elements in order in memory for the step's walks.
    SlotRing<Bullet> bullets;
    std::deque<Enemy> enemies;
    SlotRing<Particle> particles;
    std::deque<ShiftOrb> shiftOrbs;
    SlotRing<ShiftShard> shiftShards;
    std::deque<SpawnMarker> spawnMarkers;
    int previousForm = Form::Square;
    int shakeSteps = 0;
    int shakeStrength = 5;
    sf::RectangleShape healthFrame;
    sf::RectangleShape healthFill;
    sf::RectangleShape healthTrail;
    float barLength = 960.f;
    float barHeight = 18.f;
    Tween healthFillTween;
    Tween healthTrailTween;
    // newGame, which the constructor calls, sets both timers to a game's start.
    int waveTimer;
    bool lastWaveEmpty = true;
    int orbTimer;
    bool started = false;
    bool gameOver = false;
    // Fades in over the arena in the floor's own colour when the game is over.
    sf::RectangleShape gameOverOverlay;
    Tween overlayAlphaTween;
    Tween gameOverTextTween;
    Tween pressTextTween;
    int gameOverSteps = 0;
    Clock gameClock;

private:
    // Where, in order, each list's elements carry their removal flag after this step's walks;
    // kept from step to step, so noting them allocates nothing once the lists have been at
    // their largest.
    struct DiedPlaces {
        std::vector<std::size_t> bullets;
        std::vector<std::size_t> enemies;
        std::vector<std::size_t> particles;
        std::vector<std::size_t> orbs;
        std::vector<std::size_t> shards;
        std::vector<std::size_t> markers;
    };

    // update
    void playingStep();
    void gameOverStep();
    void shakeAndGlide();
    void updateEntities();
    void removeDied();
    void advanceWaveTimer();
    void advanceOrbTimer();
    void checkGameOver();
    void refreshTimerText();
    static void particleStep(Particle& particle);
    void markerStep(SpawnMarker& marker);

    // handleCollisions
    void collideBullets();
    void fileEnemyReaches();
    Enemy* firstEnemyInReach(const sf::Vector2f& point);
    void collideEnemyBodies();
    void collectOrbs();
    void collectShards();
    void hitEnemy(Bullet& bullet, Enemy& enemy);
    void hitPlayerWithEnemyBullet(Bullet& bullet);

    // receive
    bool onKeyPressed(const Message& message);
    void onButtonPressed(const Message& message);
    void restartAfterGameOver();
    void sendPause();
    void createBullets(const Message& message);
    void createParticle(const Message& message);
    void createDeathParticles(const Message& message);
    void setShake(const Message& message);

    DiedPlaces died;
    // Where each enemy can be struck, filed anew for every pass of the ship's bullets.
    ReachGrid enemyReach;
};
