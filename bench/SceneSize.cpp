/*
 * Builds the scene sizes from all-zero counts, setting only what each scene holds.
 */
#include "SceneSize.hpp"

namespace {
constexpr std::size_t BusyEnemies = 8;
constexpr std::size_t BusyEnemyBullets = 150;
constexpr std::size_t BusyShipBullets = 30;
constexpr std::size_t BusyParticles = 600;
constexpr std::size_t BusyOrbs = 2;
constexpr std::size_t BusyShards = 64;
constexpr std::size_t BusyMarkers = 6;
} // namespace

SceneSize SceneSize::calm() {
    SceneSize size;
    size.orbs = 1;
    return size;
}

SceneSize SceneSize::busy(std::size_t scale) {
    SceneSize size;
    // Every count grows linearly with the scale: 10 gives 80 enemies and 6000 particles, and 0
    // would give an empty scene.
    size.enemies = BusyEnemies * scale;
    size.enemyBullets = BusyEnemyBullets * scale;
    size.shipBullets = BusyShipBullets * scale;
    size.particles = BusyParticles * scale;
    size.orbs = BusyOrbs * scale;
    size.shards = BusyShards * scale;
    size.markers = BusyMarkers * scale;
    return size;
}
