#pragma once

#include <cstddef>

// How many of each thing a scene holds at the start of every measured window of steps.
struct SceneSize {
    std::size_t enemies = 0;
    std::size_t enemyBullets = 0;
    std::size_t shipBullets = 0;
    std::size_t particles = 0;
    std::size_t orbs = 0;
    std::size_t shards = 0;
    std::size_t markers = 0;

    // A new game: the ship and its first orb.
    static SceneSize calm();
    // The worst a real game reaches, `scale` times over.
    static SceneSize busy(std::size_t scale);
};
