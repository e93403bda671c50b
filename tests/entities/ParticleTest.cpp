/*
 * Pins down how a new particle turns draws from the global rand() into velocity and colour. Each
 * seeded test records the coming draws, which also rewinds the generator, then builds a particle
 * and compares its fields with those draws. One more rand() afterwards shows how many draws the
 * constructor used. The last test samples many particles for range and colour frequency instead.
 */
#include "entities/Particle.hpp"

#include "entities/RandomDraws.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const sf::Vector2f Spot(300.f, 200.f);

// The remainder 0 to 10 becomes -0.5 to 0.5 in tenths: a draw of 18 leaves 7, hence 0.2.
float speedOf(int draw) {
    return static_cast<float>(draw % 11) / 10.f - 0.5f;
}

// A speed on the grid of tenths from -0.5 to 0.5, scaled.
bool onGrid(float speed, float scale) {
    // Undoing the scale brings both particle types to one grid: 1.5 at scale 5 is 3 tenths. The
    // tolerances absorb float rounding.
    const float tenths = speed / scale * 10.f;
    return std::fabs(speed) <= 0.5f * scale + 1e-6f &&
           std::fabs(tenths - std::round(tenths)) < 1e-4f;
}
} // namespace

TEST(Particle, TrailPuffDrawsXThenYAndNothingElse) {
    const auto draws = drawsAfterSeed(11, 3);
    const Particle puff(Spot, ParticleType::Trail);
    // Two draws used up means the next one is the third, so an extra or skipped draw in the
    // constructor fails here.
    EXPECT_EQ(std::rand(), draws[2]);

    EXPECT_FLOAT_EQ(puff.velocity.x, speedOf(draws[0]));
    EXPECT_FLOAT_EQ(puff.velocity.y, speedOf(draws[1]));
    EXPECT_EQ(puff.position, Spot);
    EXPECT_EQ(puff.lifetime, 45);
    EXPECT_EQ(puff.age, 0);
    EXPECT_FALSE(puff.dead);
    EXPECT_EQ(puff.colour, sf::Color(220, 220, 220, 255));
    EXPECT_EQ(puff.shape.getRadius(), 5.f);
    EXPECT_EQ(puff.shape.getPointCount(), 30u);
    EXPECT_EQ(puff.shape.getOrigin(), sf::Vector2f(5.f, 5.f));
    EXPECT_EQ(puff.shape.getPosition(), Spot);
    EXPECT_EQ(puff.shape.getFillColor(), sf::Color(220, 220, 220, 255));

    // The very circle SFML builds for these settings, vertex for vertex.
    sf::CircleShape built(5.f, 30);
    built.setOrigin(5.f, 5.f);
    built.setPosition(Spot);
    for (std::size_t i = 0; i < built.getPointCount(); ++i) {
        EXPECT_EQ(puff.shape.getPoint(i), built.getPoint(i)) << i;
    }
    EXPECT_EQ(puff.shape.getGlobalBounds(), built.getGlobalBounds());
}

TEST(Particle, DebrisDrawsXThenYThenColour) {
    // Find seeds whose third draw does and does not make a red particle.
    for (unsigned seed = 1; seed < 40; ++seed) {
        // The draws have to be taken before the particle is built, because taking them reseeds the
        // generator.
        const auto draws = drawsAfterSeed(seed, 4);
        const Particle debris(Spot, ParticleType::Debris);
        EXPECT_EQ(std::rand(), draws[3]) << seed;

        EXPECT_FLOAT_EQ(debris.velocity.x, speedOf(draws[0]) * 5.f) << seed;
        EXPECT_FLOAT_EQ(debris.velocity.y, speedOf(draws[1]) * 5.f) << seed;
        const sf::Color expected =
            draws[2] % 6 == 0 ? sf::Color(220, 0, 0, 255) : sf::Color(220, 220, 220, 255);
        EXPECT_EQ(debris.colour, expected) << seed;
        EXPECT_EQ(debris.lifetime, 128) << seed;
        EXPECT_EQ(debris.type, ParticleType::Debris);
    }
}

TEST(Particle, SpeedsStayOnTheirGridAndAboutOneDebrisInSixIsRed) {
    std::srand(2024);
    int red = 0;
    constexpr int Count = 3000;
    for (int i = 0; i < Count; ++i) {
        const Particle puff(Spot, ParticleType::Trail);
        ASSERT_TRUE(onGrid(puff.velocity.x, 1.f) && onGrid(puff.velocity.y, 1.f))
            << puff.velocity.x << ", " << puff.velocity.y;
        EXPECT_EQ(puff.colour, sf::Color(220, 220, 220, 255));

        const Particle debris(Spot, ParticleType::Debris);
        ASSERT_TRUE(onGrid(debris.velocity.x, 5.f) && onGrid(debris.velocity.y, 5.f))
            << debris.velocity.x << ", " << debris.velocity.y;
        red += debris.colour == sf::Color(220, 0, 0, 255) ? 1 : 0;
    }
    // One in six of 3000 is 500, so the count of reds must lie strictly between 350 and 650.
    EXPECT_GT(red, Count / 6 - 150);
    EXPECT_LT(red, Count / 6 + 150);
}
