#include "entities/Player.hpp"

#include "entities/Geometry.hpp"
#include "messaging/MessageBus.hpp"

#include <cstddef>
#include <cstdlib>

namespace {
constexpr float StartHealth = 200.f;
constexpr int StartInvulnerableSteps = 30;
const sf::Vector2f StartPosition(geo::ArenaCentreX, 480.f);
constexpr float DefaultMaxSpeed = 8.f;
constexpr int DefaultShotInterval = 10;
constexpr float ShipRadius = 20.f;
constexpr int StartForm = Form::Square;
constexpr float ShotDamage = 2.f;
constexpr std::size_t ResetPoints = 4;
constexpr std::size_t CirclePoints = 30;
const sf::Color ShieldRim(20, 100, 180, 255);
// Form draws: 2 stands for the circle, 3 to 6 for the polygons, all equally likely.
constexpr int FormDraws = 5;
constexpr int FormDrawOffset = 2;

struct FormTraits {
    int form;
    std::size_t points;
    float maxSpeed;
    int shotInterval;
    bool shielded;
    float outlineThickness;
};

// The form codes are corner counts, so the table is searched rather than indexed.
constexpr FormTraits Forms[] = {
    {Form::Circle, CirclePoints, 7.f, 5, false, 0.f},
    {Form::Triangle, 3, 10.f, DefaultShotInterval, false, 0.f},
    {Form::Square, 4, 6.f, DefaultShotInterval, true, 5.f},
    {Form::Pentagon, 5, DefaultMaxSpeed, DefaultShotInterval, false, 0.f},
    {Form::Hexagon, 6, DefaultMaxSpeed, DefaultShotInterval, false, 0.f},
};

// A form outside the five keeps the defaults and is drawn round.
constexpr FormTraits UnknownForm = {-1,    CirclePoints, DefaultMaxSpeed, DefaultShotInterval,
                                    false, 0.f};

const FormTraits& traitsOf(int form) {
    for (const FormTraits& traits : Forms) {
        if (traits.form == form) {
            return traits;
        }
    }
    return UnknownForm;
}
} // namespace

int Form::roll() {
    const int n = std::rand() % FormDraws + FormDrawOffset;
    return n == FormDrawOffset ? Form::Circle : n;
}

const sf::Color Player::ShipFill(220, 220, 220, 255);

Player::Player(MessageBus* bus) : bus(bus) {
    if (bus != nullptr) {
        bus->addReceiver(this);
    }
    reset();
}

void Player::reset() {
    health = StartHealth;
    invulnerableSteps = StartInvulnerableSteps;
    position = StartPosition;
    moveAngle = 0.f;
    velocity = sf::Vector2f();
    // setForm below sets the form's own top speed before anything reads it.
    maxSpeed = DefaultMaxSpeed; // mull-ignore: cxx_assign_const
    firing = false;
    aimAngle = 0.f;
    fillColour = ShipFill;
    radius = ShipRadius;
    // setForm below sets the rolled form before anything reads it.
    form = StartForm; // mull-ignore: cxx_assign_const
    damage = ShotDamage;

    const int nextForm = Form::roll();

    // setForm below gives the shape the rolled form's corners before it is drawn.
    // mull-ignore-next: cxx_remove_void_call
    shape.setPointCount(ResetPoints);
    shape.setRadius(radius);
    shape.setFillColor(fillColour);
    shape.setOutlineColor(ShieldRim);
    shape.setOrigin(radius, radius);
    shape.setPosition(position);
    shape.setRotation(moveAngle);

    setForm(nextForm);
}

void Player::setForm(int newForm) {
    const FormTraits& traits = traitsOf(newForm);
    form = newForm;
    maxSpeed = traits.maxSpeed;
    shotInterval = traits.shotInterval;
    shielded = traits.shielded;
    // The outline colour set by reset shows as the shield's blue rim.
    shape.setOutlineThickness(traits.outlineThickness);
    shape.setPointCount(traits.points);
}

bool Player::receive(Message&) {
    return false;
}
