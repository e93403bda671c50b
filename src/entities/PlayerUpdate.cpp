#include "entities/Player.hpp"

#include "entities/Bullet.hpp"
#include "entities/BulletRequest.hpp"
#include "entities/Geometry.hpp"
#include "entities/Palette.hpp"
#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "platform/Input.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <cstdlib>

namespace {
constexpr unsigned Controller = 0;
constexpr float ThrustStep = 0.5f;
constexpr float DragStep = 0.5f;
constexpr float RestBelow = 1.f;
constexpr float DeadZone = 25.f;
// Full stick deflection (100) gives the form's top speed.
constexpr float StickScale = 0.01f;
// Shot radius: 5.0 to 10.0 in tenths.
constexpr int ShotRadiusDraws = 51;
constexpr int ShotRadiusOffset = 50;
constexpr float ShotRadiusScale = 10.f;
constexpr int ShotShakeSteps = 7;
constexpr int BlinkEvery = 3;
// The ship's grey, half see-through.
constexpr sf::Uint8 BlinkAlpha = 128;
const sf::Color BlinkFill(palette::Grey.r, palette::Grey.g, palette::Grey.b, BlinkAlpha);

// Heading by the keys held, indexed by up 1 + left 2 + down 4 + right 8. Opposing pairs,
// three or four keys, or none keep the heading the ship already has.
constexpr float KeepHeading = -1.f;
constexpr float Headings[16] = {
    KeepHeading, 0.f,         270.f,       315.f,       // none, up, left, up+left
    180.f,       KeepHeading, 225.f,       KeepHeading, // down, up+down, left+down, three
    90.f,        45.f,        KeepHeading, KeepHeading, // right, up+right, left+right, three
    135.f,       KeepHeading, KeepHeading, KeepHeading, // down+right, three, three, four
};

// A velocity component moving against the push, or past the target, jumps to the target.
float capTowards(float component, float target) {
    // equivalent: equal to the target is the target either way -- mull-ignore-next: cxx_gt_to_ge
    const bool above = component > target;
    // equivalent: equal to the target is the target either way -- mull-ignore-next: cxx_lt_to_le
    const bool below = component < target;
    if ((above && component > 0.f) || (below && component < 0.f)) {
        return target;
    }
    return component;
}

float settle(float component) {
    // equivalent: a drag step either way rests under RestBelow -- mull-ignore-next: cxx_lt_to_le
    if (component < 0.f) {
        component += DragStep;
        // equivalent: a drag step either way rests under RestBelow -- mull-ignore-next: cxx_gt_to_ge
    } else if (component > 0.f) {
        component -= DragStep;
    }
    return (component > -RestBelow && component < RestBelow) ? 0.f : component;
}

bool beyondDeadZone(float axis) {
    return axis > DeadZone || axis < -DeadZone;
}

float axis(sf::Joystick::Axis which) {
    return Input::getAxisPosition(Controller, which);
}
} // namespace

const KeySet Player::ControlKeys{sf::Keyboard::W,    sf::Keyboard::A,    sf::Keyboard::S,
                                 sf::Keyboard::D,    sf::Keyboard::Up,   sf::Keyboard::Left,
                                 sf::Keyboard::Down, sf::Keyboard::Right};

void Player::update() {
    // One reading of the keyboard for the whole step: on X11 each question is a round trip.
    const KeySet held = Input::pressedKeys(ControlKeys);
    KeyCross move;
    move.up = held.contains(sf::Keyboard::W);
    move.left = held.contains(sf::Keyboard::A);
    move.down = held.contains(sf::Keyboard::S);
    move.right = held.contains(sf::Keyboard::D);
    KeyCross aim;
    aim.up = held.contains(sf::Keyboard::Up);
    aim.left = held.contains(sf::Keyboard::Left);
    aim.down = held.contains(sf::Keyboard::Down);
    aim.right = held.contains(sf::Keyboard::Right);

    steer(move, aim);
    // An opposing pair still pushes, along the heading it kept.
    if (move.any()) {
        thrust();
    }
    drag(move);
    if (Input::isJoystickConnected(Controller)) {
        readController();
    }
    moveInArena();
    orientShape();
    if (firing) {
        shoot();
    }
    blink();
}

float Player::headingFrom(const KeyCross& keys, float current) {
    const int held =
        (keys.up ? 1 : 0) | (keys.left ? 2 : 0) | (keys.down ? 4 : 0) | (keys.right ? 8 : 0);
    const float heading = Headings[held];
    return heading == KeepHeading ? current : heading;
}

void Player::steer(const KeyCross& move, const KeyCross& aim) {
    moveAngle = headingFrom(move, moveAngle);
    aimAngle = headingFrom(aim, aimAngle);
    firing = aim.any();
}

void Player::thrust() {
    const sf::Vector2f direction = geo::headingVector(moveAngle);
    velocity += direction * ThrustStep;
    velocity.x = capTowards(velocity.x, maxSpeed * direction.x);
    velocity.y = capTowards(velocity.y, maxSpeed * direction.y);
}

void Player::drag(const KeyCross& move) {
    if (!move.left && !move.right) {
        velocity.x = settle(velocity.x);
    }
    if (!move.up && !move.down) {
        velocity.y = settle(velocity.y);
    }
}

void Player::readController() {
    const float x = axis(sf::Joystick::X);
    if (beyondDeadZone(x)) {
        velocity.x = x * StickScale * maxSpeed;
    }
    const float y = axis(sf::Joystick::Y);
    if (beyondDeadZone(y)) {
        velocity.y = y * StickScale * maxSpeed;
    }
    // Faces its velocity every step, so a ship at rest faces 90.
    moveAngle = geo::headingOf(velocity);

    // With a controller the right stick alone fires; the arrow keys are overruled.
    const sf::Vector2f aimStick = Input::rightStick(Controller);
    firing = beyondDeadZone(aimStick.x) || beyondDeadZone(aimStick.y);
    if (firing) {
        aimAngle = geo::headingOf(aimStick);
    }
}

void Player::moveInArena() {
    position += velocity;
    geo::clampToArena(position);
}

void Player::orientShape() {
    shape.setPosition(position);
    shape.setRotation(firing ? aimAngle : moveAngle);
}

void Player::shoot() {
    // A shot comes on the step after the count has reached the interval.
    if (shotTimer < shotInterval) {
        ++shotTimer;
        return;
    }
    shotTimer = 0;
    fire();
}

void Player::fire() {
    const float shotRadius =
        static_cast<float>(std::rand() % ShotRadiusDraws + ShotRadiusOffset) / ShotRadiusScale;
    // one-name: EachShotSendsBulletThenShakeWithEveryParameter -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundPew);
    if (bus == nullptr) {
        return;
    }

    // one-name: EachShotSendsBulletThenShakeWithEveryParameter -- mull-ignore-next: cxx_remove_void_call
    requestBullet(*bus, BulletType::PlayerBullet, position, aimAngle, shotRadius,
                  Form::data(form).shot);

    Message shake(msg::ScreenShake);
    shake.setParam(param::Time, ShotShakeSteps);
    bus->send(shake);
}

void Player::blink() {
    if (invulnerableSteps > 1) {
        --invulnerableSteps;
        shape.setFillColor(invulnerableSteps % BlinkEvery == 0 ? BlinkFill : palette::Grey);
    } else if (invulnerableSteps == 1) {
        invulnerableSteps = 0;
        // equivalent: a count of 1 is no multiple of BlinkEvery -- mull-ignore-next: cxx_remove_void_call
        shape.setFillColor(palette::Grey);
    }
}
