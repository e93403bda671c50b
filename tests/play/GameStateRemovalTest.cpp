#include "PlayFixture.hpp"

#include <algorithm>
#include <vector>

namespace {
struct Removal {
    const char* where;
    std::vector<int> dying;
    // The fewest survivors that closing up from the front, the back or both copies elsewhere.
    int copied;
};
} // namespace

// The removal pass closes the survivors up from the front, from the back, or from both with the
// ones between the two groups of dead left in place, whichever moves fewer; either way they keep
// their order. A particle is a shape with its own vertices, so copying one costs: the survivors
// that need not move stay in their places.
TEST_F(PlayFixture, RemovalKeepsTheSurvivorsInOrderWhereverTheDeadLie) {
    constexpr int Count = 12;
    const Removal removals[] = {
        {"at the front", {0, 1, 2}, 0},
        {"at the back", {9, 10, 11}, 0},
        {"at the front and in the middle", {0, 6}, 5},
        {"in the middle and at the back", {5, 11}, 5},
        {"every other one", {0, 2, 4, 6, 8, 10}, 5},
        {"near both ends", {1, 10}, 2},
        {"at both ends and in the middle", {0, 1, 5, 10, 11}, 3},
        {"in two groups with survivors between", {1, 2, 3, 8, 9}, 3},
        {"all but one near the back, which stays", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}, 0},
        {"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
    };
    startPlaying();
    for (const Removal& removal : removals) {
        SCOPED_TRACE(removal.where);
        play->particles.clear();
        for (int id = 0; id < Count; ++id) {
            play->particles.emplace_back(sf::Vector2f(100.f, 100.f), ParticleType::Trail);
            // The red channel names the particle; the step keeps it.
            play->particles.back().colour = sf::Color(static_cast<sf::Uint8>(id), 0, 0);
        }
        for (const int id : removal.dying) {
            Particle& particle = play->particles[static_cast<std::size_t>(id)];
            // At the end of its life: this step flags it and removes it.
            particle.age = particle.lifetime;
        }
        std::vector<const Particle*> places;
        for (const Particle& particle : play->particles) {
            places.push_back(&particle);
        }
        step();

        std::vector<int> expected;
        for (int id = 0; id < Count; ++id) {
            if (std::find(removal.dying.begin(), removal.dying.end(), id) == removal.dying.end()) {
                expected.push_back(id);
            }
        }
        std::vector<int> survivors;
        int copied = 0;
        for (const Particle& particle : play->particles) {
            survivors.push_back(particle.colour.r);
            if (&particle != places[particle.colour.r]) {
                ++copied;
            }
        }
        EXPECT_EQ(survivors, expected);
        EXPECT_EQ(copied, removal.copied);
    }
}
