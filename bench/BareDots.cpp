/*
 * Lays out a grid of circles once, then times moving and recolouring all of them, step by step.
 * The age and the positions carry over from one window to the next, so the dots keep drifting and
 * are never put back.
 */
#include "BareDots.hpp"

#include "ThreadTime.hpp"

#include "entities/Palette.hpp"

#include <SFML/Graphics/Color.hpp>

#include <utility>

namespace {
constexpr float Radius = 5.f;
constexpr std::size_t PointCount = 30;
// The fading of a particle's colour over a debris particle's life, as the play screen fades it.
constexpr int Lifetime = 128;
constexpr float FullAlpha = 180.f;
constexpr int Columns = 100;
constexpr float Spacing = 12.f;
const sf::Vector2f Drift(0.5f, -0.5f);
} // namespace

BareDots::BareDots(std::string name, std::size_t count) : dotsName(std::move(name)) {
    for (std::size_t i = 0; i < count; ++i) {
        dots.emplace_back(Radius, PointCount);
        sf::CircleShape& dot = dots.back();
        dot.setOrigin(Radius, Radius);
        // Rows of 100: dot 250 lands in column 50 of row 2, at (600, 24).
        dot.setPosition(static_cast<float>(i % Columns) * Spacing,
                        static_cast<float>(i / Columns) * Spacing);
    }
}

std::vector<double> BareDots::stepWindow(int steps) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        const double start = threadMicros();
        step();
        micros.push_back(threadMicros() - start);
    }
    return micros;
}

void BareDots::step() {
    age = (age + 1) % Lifetime;
    const float life = static_cast<float>(age) / static_cast<float>(Lifetime);
    // One age serves all dots: alpha is 90 at age 64 and 1 at age 127, then jumps back to 180 as
    // the age wraps to 0.
    const auto alpha = static_cast<sf::Uint8>(FullAlpha - life * FullAlpha);
    for (sf::CircleShape& dot : dots) {
        dot.setFillColor(sf::Color(palette::Grey.r, palette::Grey.g, palette::Grey.b, alpha));
        dot.setPosition(dot.getPosition() + Drift);
    }
}
