#include "sim/WorldChecks.hpp"

#include "entities/Geometry.hpp"
#include "platform/TimeSource.hpp"
#include "play/GameState.hpp"

#include <cmath>
#include <sstream>

namespace {
// The game's own rules, as a player sees them.
constexpr float FullHealth = 200.f;
constexpr float ChargeSpeed = 20.f; // a Circle charges at 20 px per step
constexpr float SpeedTolerance = 1e-3f;
constexpr float EnemyMargin = 5.f;     // a Circle is put back once 5 px past a wall
constexpr int MostChargingSteps = 300; // two crossings of the arena's length and then some
const sf::Time RestBetweenRings = sf::seconds(2.f);
constexpr std::size_t MostOrbs = 2;
// Far above anything a game reaches: a list past these grows without end.
constexpr std::size_t MostEnemies = 1000;
constexpr std::size_t MostMarkers = 200;
constexpr std::size_t MostBullets = 20000;
constexpr std::size_t MostParticles = 50000;
constexpr std::size_t MostShards = 1000;

std::string describe(const sf::Vector2f& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ")";
    return text.str();
}

bool finite(const sf::Vector2f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool inside(const sf::Vector2f& p, float margin) {
    return p.x >= -margin && p.x <= geo::ArenaWidth + margin && p.y >= -margin &&
           p.y <= geo::ArenaHeight + margin;
}

float speed(const sf::Vector2f& v) {
    return std::hypot(v.x, v.y);
}

// A Circle resting on a wall must not charge out through it: it aims at the ship, inside. Along
// the wall (the ship on the same edge) the rounding of the aim leaves a trace of speed.
bool chargesOutThroughItsWall(const Enemy& circle) {
    const sf::Vector2f& p = circle.position;
    const sf::Vector2f& v = circle.velocity;
    return (p.x <= 0.f && v.x < -SpeedTolerance) ||
           (p.x >= geo::ArenaWidth && v.x > SpeedTolerance) ||
           (p.y <= 0.f && v.y < -SpeedTolerance) ||
           (p.y >= geo::ArenaHeight && v.y > SpeedTolerance);
}

template <typename List> std::optional<Breach> allFinite(const List& list, const char* what) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!finite(list[i].position)) {
            return Breach{"every position is finite", std::string(what) + " " + std::to_string(i) +
                                                          " at " + describe(list[i].position)};
        }
    }
    return std::nullopt;
}

template <typename List>
std::optional<Breach> allVelocitiesFinite(const List& list, const char* what) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!finite(list[i].velocity)) {
            return Breach{"every velocity is finite", std::string(what) + " " + std::to_string(i) +
                                                          " moving " + describe(list[i].velocity)};
        }
    }
    return std::nullopt;
}

std::optional<Breach> bounded(std::size_t size, std::size_t most, const char* what) {
    if (size <= most) {
        return std::nullopt;
    }
    return Breach{"the lists stay bounded",
                  std::to_string(size) + " " + what + ", more than " + std::to_string(most)};
}
} // namespace

std::optional<Breach> WorldChecks::afterStep(const GameState& play, bool paused, bool playing,
                                             long newGeneration) {
    const bool newGame = newGeneration != generation;
    if (newGame) {
        generation = newGeneration;
        startFollowing(play);
        lastTimer = play.gameClock.getElapsedTime();
        pausedPicture.reset();
    }
    if (auto breach = checkEveryStep(play)) {
        return breach;
    }
    // A game's first step only starts the following of its enemies.
    if (playing && !newGame) {
        if (auto breach = checkPlayingStep(play)) {
            return breach;
        }
    }
    return checkPause(play, paused);
}

std::optional<Breach> WorldChecks::checkEveryStep(const GameState& play) const {
    const Player& ship = play.player;
    if (!finite(ship.position) || !finite(ship.velocity)) {
        return Breach{"every position and velocity is finite",
                      "the ship at " + describe(ship.position) + " moving " +
                          describe(ship.velocity)};
    }
    if (!inside(ship.position, 0.f)) {
        return Breach{"the ship stays inside the arena", "at " + describe(ship.position)};
    }
    if (!(ship.health >= 0.f && ship.health <= ship.maxHealth) || ship.maxHealth != FullHealth) {
        return Breach{"health stays within 0 and 200",
                      std::to_string(ship.health) + " of " + std::to_string(ship.maxHealth)};
    }
    for (const auto& check :
         {allFinite(play.enemies, "enemy"), allVelocitiesFinite(play.enemies, "enemy"),
          allFinite(play.bullets, "bullet"), allVelocitiesFinite(play.bullets, "bullet"),
          allFinite(play.particles, "particle"), allVelocitiesFinite(play.particles, "particle"),
          allFinite(play.shiftOrbs, "orb"), allFinite(play.shiftShards, "shard"),
          allVelocitiesFinite(play.shiftShards, "shard"), allFinite(play.spawnMarkers, "marker")}) {
        if (check) {
            return check;
        }
    }
    for (std::size_t i = 0; i < play.enemies.size(); ++i) {
        if (!inside(play.enemies[i].position, EnemyMargin)) {
            return Breach{"every enemy stays within the arena's margins",
                          "enemy " + std::to_string(i) + " of kind " +
                              std::to_string(play.enemies[i].kind) + " at " +
                              describe(play.enemies[i].position)};
        }
    }
    for (const auto& check : {bounded(play.enemies.size(), MostEnemies, "enemies"),
                              bounded(play.spawnMarkers.size(), MostMarkers, "markers"),
                              bounded(play.bullets.size(), MostBullets, "bullets"),
                              bounded(play.particles.size(), MostParticles, "particles"),
                              bounded(play.shiftOrbs.size(), MostOrbs, "orbs"),
                              bounded(play.shiftShards.size(), MostShards, "shards")}) {
        if (check) {
            return check;
        }
    }
    return std::nullopt;
}

std::optional<Breach> WorldChecks::checkPlayingStep(const GameState& play) {
    const sf::Time timer = play.gameClock.getElapsedTime();
    if (timer < lastTimer) {
        return Breach{"the survival timer never runs backwards within a game",
                      std::to_string(lastTimer.asSeconds()) + " s, then " +
                          std::to_string(timer.asSeconds()) + " s"};
    }
    lastTimer = timer;
    if (play.player.health == 0.f && !play.gameOver) {
        return Breach{"a ship without health ends the game", "health 0, the game goes on"};
    }
    if (!follow(play)) {
        // Only a new game reorders the list, and that changes the generation: say so.
        return Breach{"enemies keep their order", "the list no longer matches the last step's"};
    }
    const sf::Time now = TimeSource::now();
    for (std::size_t i = 0; i < tracked.size(); ++i) {
        const Enemy& enemy = play.enemies[i];
        TrackedEnemy& seen = tracked[i];
        const bool wasResting = seen.resting;
        seen.resting = enemy.resting;
        seen.dead = enemy.dead;
        if (enemy.kind != EnemyKind::Circle) {
            continue;
        }
        const std::string which = "Circle " + std::to_string(i) + " at " +
                                  describe(enemy.position) + " moving " + describe(enemy.velocity);
        if (wasResting && !enemy.resting && !enemy.bouncedOffPlayer) {
            if (std::fabs(speed(enemy.velocity) - ChargeSpeed) > SpeedTolerance) {
                return Breach{"a Circle launches at 20 px per step", which};
            }
            if (chargesOutThroughItsWall(enemy)) {
                return Breach{"a Circle launches into the arena, not into its wall", which};
            }
        }
        if (!enemy.resting) {
            if (speed(enemy.velocity) == 0.f) {
                return Breach{"a charging Circle moves", which};
            }
            if (++seen.chargingSteps > MostChargingSteps) {
                return Breach{"a charging Circle reaches a wall within 300 steps", which};
            }
        } else if (!wasResting) {
            // A wall hit: the ring of bullets. Its moment is the restart of the Circle's clock; a
            // hit-stop later in the same step has moved the time on since.
            seen.chargingSteps = 0;
            const sf::Time ring = now - enemy.clock.getElapsedTime();
            if (seen.lastRing && ring - *seen.lastRing < RestBetweenRings) {
                return Breach{"one Circle's rings are at least its 2 s rest apart",
                              which + ", rings " +
                                  std::to_string((ring - *seen.lastRing).asSeconds()) + " s apart"};
            }
            seen.lastRing = ring;
        }
    }
    return std::nullopt;
}

std::optional<Breach> WorldChecks::checkPause(const GameState& play, bool paused) {
    if (!paused) {
        pausedPicture.reset();
        return std::nullopt;
    }
    std::vector<float> picture = arenaPicture(play);
    if (!pausedPicture) {
        pausedPicture = std::move(picture);
        return std::nullopt;
    }
    if (picture != *pausedPicture) {
        return Breach{"nothing in the arena moves while the game is paused",
                      "the arena changed behind the menu"};
    }
    return std::nullopt;
}

bool WorldChecks::follow(const GameState& play) {
    std::vector<TrackedEnemy> next;
    std::size_t index = 0;
    for (const TrackedEnemy& seen : tracked) {
        // The removal pass of this step took the enemies that died in the last one.
        if (seen.dead) {
            continue;
        }
        if (index >= play.enemies.size() || play.enemies[index].kind != seen.kind) {
            return false;
        }
        next.push_back(seen);
        ++index;
    }
    for (; index < play.enemies.size(); ++index) {
        TrackedEnemy fresh;
        fresh.kind = play.enemies[index].kind;
        next.push_back(fresh);
    }
    tracked = std::move(next);
    return true;
}

void WorldChecks::startFollowing(const GameState& play) {
    tracked.clear();
    for (const Enemy& enemy : play.enemies) {
        TrackedEnemy seen;
        seen.kind = enemy.kind;
        seen.dead = enemy.dead;
        seen.resting = enemy.resting;
        tracked.push_back(seen);
    }
}

std::vector<float> WorldChecks::arenaPicture(const GameState& play) {
    std::vector<float> picture;
    const auto add = [&picture](const sf::Vector2f& v) {
        picture.push_back(v.x);
        picture.push_back(v.y);
    };
    add(play.player.position);
    add(play.player.velocity);
    picture.push_back(play.player.health);
    const auto addAll = [&](const auto& list) {
        picture.push_back(static_cast<float>(list.size()));
        for (const auto& element : list) {
            add(element.position);
        }
    };
    addAll(play.enemies);
    addAll(play.bullets);
    addAll(play.particles);
    addAll(play.shiftOrbs);
    addAll(play.shiftShards);
    addAll(play.spawnMarkers);
    return picture;
}
