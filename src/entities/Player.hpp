#pragma once

#include "messaging/Receiver.hpp"
#include "platform/KeySet.hpp"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

class MessageBus;

// The ship's forms, by corner count (0 is the circle).
namespace Form {
constexpr int Circle = 0;
constexpr int Triangle = 3;
constexpr int Square = 4;
constexpr int Pentagon = 5;
constexpr int Hexagon = 6;

// A form at random, each of the five with odds 1/5, from one rand() draw: the ship's start
// form and every shift roll it the same way.
int roll();
} // namespace Form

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

    MessageBus* bus;
    float health = 200.f;
    float maxHealth = 200.f;
    int invulnerableSteps = 15;
    bool shielded = false;
    sf::Vector2f position;
    float moveAngle = 0.f;
    sf::Vector2f velocity;
    float maxSpeed = 0.f;
    bool firing = false;
    float aimAngle = 0.f;
    int shotTimer = 0;
    int shotInterval = 10;
    float damage = 0.f;
    float radius = 0.f;
    int form = Form::Triangle;
    sf::CircleShape shape;
    sf::Color fillColour;

private:
    // The ship's grey: the fill reset applies and the one the blinking returns to.
    static const sf::Color ShipFill;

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
