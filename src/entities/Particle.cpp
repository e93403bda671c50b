#include "entities/Particle.hpp"

#include "entities/Palette.hpp"

#include <cstddef>
#include <cstdlib>

namespace {
constexpr float Radius = 5.f;
constexpr std::size_t PointCount = 30;
constexpr int SpeedSteps = 11;
constexpr float SpeedStep = 10.f;
constexpr float SpeedOffset = 0.5f;
constexpr int RedOdds = 6;
// A burst's red, a deeper one than the enemies' own.
const sf::Color Red(220, 0, 0, 255);

struct ParticleLook {
    int lifetime;
    float speedScale;
    bool mayBeRed;
};

// Indexed by ParticleType.
constexpr ParticleLook Looks[] = {
    {45, 1.f, false}, // Trail: a slow puff
    {128, 5.f, true}, // Debris: a fast, long-lived burst, now and then red
};

const ParticleLook& lookOf(int type) {
    return type == ParticleType::Debris ? Looks[ParticleType::Debris] : Looks[ParticleType::Trail];
}

// Every particle starts as the same grey dot, built once and copied: a death burst makes 64 at
// a time, and copying spares each one working out its 30 points and colouring them twice.
const sf::CircleShape& freshDot() {
    static const sf::CircleShape dot = [] {
        sf::CircleShape shape(Radius, PointCount);
        shape.setFillColor(palette::Grey);
        shape.setOrigin(Radius, Radius);
        return shape;
    }();
    return dot;
}

// -0.5 to 0.5 in steps of 0.1.
float drawSpeed() {
    return static_cast<float>(std::rand() % SpeedSteps) / SpeedStep - SpeedOffset;
}
} // namespace

Particle::Particle(const sf::Vector2f& position, int type)
    : position(position), shape(freshDot()), colour(palette::Grey), type(type) {
    // Two separate draws, x first.
    velocity.x = drawSpeed();
    velocity.y = drawSpeed();

    shape.setPosition(position);

    const ParticleLook& look = lookOf(type);
    lifetime = look.lifetime;
    velocity *= look.speedScale;
    // The third draw, after both speeds, and only for debris.
    if (look.mayBeRed && std::rand() % RedOdds == 0) {
        colour = Red;
    }
}
