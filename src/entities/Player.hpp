#pragma once

#include "entities/FormData.hpp"
#include "messaging/Receiver.hpp"
#include "platform/KeySet.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

class MessageBus;

// The ship the player flies. Registers itself on the bus when built, so it is neither copied
// nor moved.
class Player : public Receiver {
public:
    explicit Player(MessageBus* bus);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void reset();
    void setForm(int form);
    void update();
    bool receive(Message& message) override;

    // The keys the ship reads at the start of every step: W/A/S/D move, the arrows aim and fire.
    static const KeySet ControlKeys;
    // The health of a new game's ship, and the most it can hold.
    static constexpr float FullHealth = 200.f;

    // The constructor calls reset, which gives every field without a value here its value at
    // the start of a game (through setForm for the form's own).
    MessageBus* bus;
    float health;
    float maxHealth = FullHealth;
    int invulnerableSteps;
    bool shielded;
    sf::Vector2f position;
    float moveAngle;
    sf::Vector2f velocity;
    float maxSpeed;
    bool firing;
    float aimAngle;
    // Kept from game to game.
    int shotTimer = 0;
    int shotInterval;
    float damage;
    float radius;
    int form;
    sf::CircleShape shape;
    sf::Color fillColour;

private:
    // One group of four direction keys, read once per step.
    struct KeyCross {
        bool up = false;
        bool left = false;
        bool down = false;
        bool right = false;
        bool any() const { return up || left || down || right; }
    };

    static float headingFrom(const KeyCross& keys, float current);
    void steer(const KeyCross& move, const KeyCross& aim);
    void thrust();
    void drag(const KeyCross& move);
    void readController();
    void moveInArena();
    void orientShape();
    void shoot();
    void fire();
    void blink();
};
