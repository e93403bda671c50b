/*
 * Puts the ship into its start state and switches its form. The constructor ends in reset, which
 * sets what all forms share and passes a rolled form to setForm, which copies that form's limits
 * from the table.
 */
#include "entities/Player.hpp"

#include "entities/Geometry.hpp"
#include "entities/Palette.hpp"
#include "messaging/MessageBus.hpp"

#include <cstddef>

namespace {
constexpr int StartInvulnerableSteps = 30;
const sf::Vector2f StartPosition(geo::ArenaCentreX, 480.f);
constexpr float ShipRadius = 20.f;
constexpr float ShotDamage = 2.f;
constexpr std::size_t ResetPoints = 4;
// The outline colour reset sets shows as the shield's rim whenever the form gives it a width.
constexpr float ShieldRimThickness = 5.f;
} // namespace

Player::Player(MessageBus* bus) : bus(bus) {
    if (bus != nullptr) {
        bus->addReceiver(this);
    }
    reset();
}

void Player::reset() {
    health = FullHealth;
    // blink counts this down by one per step, so it reaches 0 after 30 updates.
    invulnerableSteps = StartInvulnerableSteps;
    position = StartPosition;
    moveAngle = 0.f;
    velocity = sf::Vector2f();
    firing = false;
    aimAngle = 0.f;
    fillColour = palette::Grey;
    radius = ShipRadius;
    damage = ShotDamage;

    const int nextForm = Form::roll();

    // equivalent: setForm gives the rolled form's corners -- mull-ignore-next: cxx_remove_void_call
    shape.setPointCount(ResetPoints);
    shape.setRadius(radius);
    shape.setFillColor(fillColour);
    shape.setOutlineColor(palette::ShieldBlue);
    // The shape's centre, so that it turns in place and sits centred on position.
    shape.setOrigin(radius, radius);
    shape.setPosition(position);
    shape.setRotation(moveAngle);

    setForm(nextForm);
}

void Player::setForm(int newForm) {
    const FormData& data = Form::data(newForm);
    form = newForm;
    maxSpeed = data.maxSpeed;
    // shotTimer carries over: at 8 of a triangle's 10, a change to the circle's 5 fires on the
    // next firing step.
    shotInterval = data.shotInterval;
    shielded = data.shielded;
    shape.setOutlineThickness(data.shielded ? ShieldRimThickness : 0.f);
    shape.setPointCount(data.points);
}

bool Player::receive(Message&) {
    return false;
}
