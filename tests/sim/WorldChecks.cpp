#include "sim/WorldChecks.hpp"

#include "entities/Geometry.hpp"
#include "platform/TimeSource.hpp"
#include "play/GameState.hpp"
#include "sim/WorldFields.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {
// The game's own rules, as a player sees them.
constexpr float FullHealth = 200.f;
constexpr float ChargeSpeed = 20.f; // a Circle charges at 20 px per step
constexpr float SpeedTolerance = 1e-3f;
constexpr float EnemyMargin = 5.f; // a Circle is put back once 5 px past a wall
// 6,000 px at 20 px per step: about 4.7 crossings of the arena's 1280 px length.
constexpr int MostChargingSteps = 300;
const sf::Time RestBetweenRings = sf::seconds(2.f);

// A bullet is gone once 20 px past a wall; a bouncing one turns at the walls until its fourth
// bounce and then flies out.
constexpr float BulletMargin = 20.f;
constexpr long MostBounces = 4;
// The slowest bullet, an enemy's, flies 7 px per step.
constexpr float SlowestBulletSpeed = 7.f;

// What the lists can hold. At most two orbs lie in the arena.
constexpr std::size_t MostOrbs = 2;
// A wave brings at most 4 enemies, each announced by a marker that stands for 61 steps (60 of
// shrinking, then the step that makes its enemy). The next wave comes at least 76 steps after one
// that made markers (a lone enemy's shortest wait, 150, counted down two a step in an empty arena,
// then the step that rolls the next one); the shortest gap, 51 steps (half the shortest wait,
// 100, counted down two a step), follows only an empty wave, which made none. So the markers of
// one wave at most stand at once.
constexpr long MostPerWave = 4;
constexpr long MarkerSteps = 61;
constexpr long ShortestGapAfterMarkers = 150 / 2 + 1;
constexpr long WavesStandingAtOnce = (MarkerSteps - 1) / ShortestGapAfterMarkers + 1;
constexpr std::size_t MostMarkers = static_cast<std::size_t>(MostPerWave * WavesStandingAtOnce);
// A particle lives as long as the step that makes it and its fading (at most 128 steps, a burst's
// debris): the next step removes it.
constexpr std::size_t ParticleSteps = 129;
// Every orb collected bursts into 32 shards.
constexpr std::size_t ShardsPerOrb = 32;

// The longest straight flight a bullet has before it is 20 px past a wall: the diagonal of the
// arena with that margin all round, at the slowest speed, plus the step that fires it and the
// step that removes one that hit.
std::size_t flightSteps(long legs) {
    const double diagonal =
        std::hypot(geo::ArenaWidth + 2.0 * BulletMargin, geo::ArenaHeight + 2.0 * BulletMargin);
    return static_cast<std::size_t>(
               std::ceil(static_cast<double>(legs) * diagonal / SlowestBulletSpeed)) +
           2;
}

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

Breach overBound(std::size_t size, std::size_t most, const std::string& what,
                 const std::string& limit = "at most") {
    return Breach{"the lists hold no more than the game's rules can make",
                  std::to_string(size) + " " + what + ", " + limit + " " + std::to_string(most)};
}

template <typename List, typename Flag> std::size_t countFlagged(const List& list, Flag flag) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), flag));
}

// Writes the world down field by field.
class Recorder : public WorldFields::Sink {
public:
    explicit Recorder(std::vector<double>& values) : values(values) {}
    void field(const char*, std::size_t, double value) override { values.push_back(value); }

private:
    std::vector<double>& values;
};

// Reads the world against a written one and keeps the first field that differs.
class Comparer : public WorldFields::Sink {
public:
    explicit Comparer(const std::vector<double>& values) : values(values) {}
    void field(const char* name, std::size_t index, double value) override {
        if (!difference && (next >= values.size() || values[next] != value)) {
            std::ostringstream text;
            text << name << " of " << index << ": ";
            if (next < values.size()) {
                text << values[next] << ", then " << value;
            } else {
                text << "a field more than before";
            }
            difference = text.str();
        }
        ++next;
    }
    std::optional<std::string> result() const {
        if (!difference && next != values.size()) {
            return std::string("fewer fields than before");
        }
        return difference;
    }

private:
    const std::vector<double>& values;
    std::size_t next = 0;
    std::optional<std::string> difference;
};
} // namespace

WorldChecks::WorldChecks()
    : particlesMade(ParticleSteps), bulletsMade(flightSteps(1)),
      bouncingBulletsMade(flightSteps(MostBounces + 1)) {}

void WorldChecks::Window::push(long count) {
    counts.push_back(count);
    sum += count;
    if (counts.size() > span) {
        sum -= counts.front();
        counts.pop_front();
    }
}

void WorldChecks::Window::clear() {
    counts.clear();
    sum = 0;
}

std::optional<Breach> WorldChecks::afterStep(const GameState& play, bool paused, bool playing,
                                             long newGeneration, const StepEmissions& emitted) {
    const bool newGame = newGeneration != generation;
    if (newGame) {
        generation = newGeneration;
        startFollowing(play);
        lastTimer = play.gameClock.getElapsedTime();
        flagged.reset();
        particlesMade.clear();
        bulletsMade.clear();
        bouncingBulletsMade.clear();
        if (pauseGeneration != generation) {
            pausePicture.reset();
        }
    }
    // Only a playing step moves, makes or removes anything.
    if (playing) {
        particlesMade.push(emitted.particles);
        bulletsMade.push(emitted.bullets);
        bouncingBulletsMade.push(emitted.bouncingBullets);
    }
    for (const auto& check :
         {checkEveryStep(play), checkNothingDeadRemains(play), checkBounds(play)}) {
        if (check) {
            return check;
        }
    }
    if (playing) {
        if (auto breach = checkRemovalOfFlagged(play, emitted)) {
            return breach;
        }
        noteFlagged(play);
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
    return std::nullopt;
}

// What ends in its own update (a particle's life, a bullet's flight, a marker's shrinking) is
// taken out in that same step, before anything draws it.
std::optional<Breach> WorldChecks::checkNothingDeadRemains(const GameState& play) const {
    const char* rule = "nothing dead outlives the step that ended it";
    for (std::size_t i = 0; i < play.particles.size(); ++i) {
        const Particle& particle = play.particles[i];
        if (particle.dead || particle.age > particle.lifetime) {
            return Breach{rule, "particle " + std::to_string(i) + " at age " +
                                    std::to_string(particle.age) + " of its " +
                                    std::to_string(particle.lifetime) +
                                    (particle.dead ? ", flagged dead" : "")};
        }
    }
    for (std::size_t i = 0; i < play.bullets.size(); ++i) {
        if (!inside(play.bullets[i].position, BulletMargin)) {
            return Breach{rule, "bullet " + std::to_string(i) + " at " +
                                    describe(play.bullets[i].position) +
                                    ", past the arena's 20 px margin"};
        }
    }
    for (std::size_t i = 0; i < play.spawnMarkers.size(); ++i) {
        if (play.spawnMarkers[i].done) {
            return Breach{rule, "marker " + std::to_string(i) + " has made its enemy"};
        }
    }
    return std::nullopt;
}

std::optional<Breach> WorldChecks::checkBounds(const GameState& play) const {
    if (play.shiftOrbs.size() > MostOrbs) {
        return overBound(play.shiftOrbs.size(), MostOrbs, "orbs");
    }
    if (play.spawnMarkers.size() > MostMarkers) {
        return overBound(play.spawnMarkers.size(), MostMarkers, "markers");
    }
    const auto mostParticles = static_cast<std::size_t>(particlesMade.sum);
    if (play.particles.size() > mostParticles) {
        return overBound(play.particles.size(), mostParticles, "particles",
                         "made in the last " + std::to_string(ParticleSteps) + " playing steps:");
    }
    const auto mostBullets = static_cast<std::size_t>(bulletsMade.sum + bouncingBulletsMade.sum);
    if (play.bullets.size() > mostBullets) {
        return overBound(play.bullets.size(), mostBullets, "bullets",
                         "fired in the longest flight's steps (" +
                             std::to_string(bulletsMade.span) + ", bouncing " +
                             std::to_string(bouncingBulletsMade.span) + "):");
    }
    return std::nullopt;
}

// What the collisions flag (a bullet that hit, a dead enemy, a collected orb or shard) stays for
// the rest of its step and is drawn once more; the next playing step takes it out.
std::optional<Breach> WorldChecks::checkRemovalOfFlagged(const GameState& play,
                                                         const StepEmissions& emitted) const {
    if (!flagged) {
        return std::nullopt;
    }
    const char* rule =
        "a hit bullet, a dead enemy or a collected pickup is gone after the next step";
    // The removal keeps the survivors' order and this step's new bullets come after them: a hit
    // bullet left behind would be among the survivors, one move on.
    const auto made = static_cast<std::size_t>(emitted.bullets + emitted.bouncingBullets);
    const std::size_t survivors = play.bullets.size() - std::min(made, play.bullets.size());
    const auto& stale = flagged->deadBulletsNext;
    for (std::size_t i = 0; i < survivors; ++i) {
        const Bullet& bullet = play.bullets[i];
        if (bullet.dead && std::find(stale.begin(), stale.end(), bullet.position) != stale.end()) {
            return Breach{rule, "bullet " + std::to_string(i) + " at " + describe(bullet.position) +
                                    ", flagged a step ago"};
        }
    }
    // Every enemy comes from a marker that finished in this step: the markers of the last step
    // that are no longer there (this step's new ones have not begun to shrink).
    const std::size_t newMarkers = countFlagged(
        play.spawnMarkers, [](const SpawnMarker& marker) { return marker.tween.time == 0.f; });
    const std::size_t finished = flagged->markers + newMarkers - play.spawnMarkers.size();
    const std::size_t enemies = flagged->enemies - flagged->deadEnemies + finished;
    if (play.enemies.size() != enemies) {
        return Breach{rule, std::to_string(play.enemies.size()) + " enemies after " +
                                std::to_string(flagged->enemies) + " with " +
                                std::to_string(flagged->deadEnemies) + " dead and " +
                                std::to_string(finished) + " markers finished now"};
    }
    // A new orb is appended after the removal; nothing else adds one.
    const std::size_t kept = flagged->orbs - flagged->collectedOrbs;
    if (play.shiftOrbs.size() < kept || play.shiftOrbs.size() > kept + 1) {
        return Breach{rule, std::to_string(play.shiftOrbs.size()) + " orbs after " +
                                std::to_string(flagged->orbs) + " with " +
                                std::to_string(flagged->collectedOrbs) + " collected"};
    }
    // Shards come only from the orbs collected in this step; none ends in its own update.
    const std::size_t collectedOrbs =
        countFlagged(play.shiftOrbs, [](const ShiftOrb& orb) { return orb.collected; });
    const std::size_t shards =
        flagged->shards - flagged->collectedShards + ShardsPerOrb * collectedOrbs;
    if (play.shiftShards.size() != shards) {
        return Breach{rule, std::to_string(play.shiftShards.size()) + " shards after " +
                                std::to_string(flagged->shards) + " with " +
                                std::to_string(flagged->collectedShards) + " collected and " +
                                std::to_string(collectedOrbs) + " orbs collected now"};
    }
    return std::nullopt;
}

void WorldChecks::noteFlagged(const GameState& play) {
    Flagged now;
    for (const Bullet& bullet : play.bullets) {
        if (bullet.dead) {
            now.deadBulletsNext.push_back(bullet.position + bullet.velocity);
        }
    }
    now.enemies = play.enemies.size();
    now.deadEnemies = countFlagged(play.enemies, [](const Enemy& enemy) { return enemy.dead; });
    now.markers = play.spawnMarkers.size();
    now.orbs = play.shiftOrbs.size();
    now.collectedOrbs =
        countFlagged(play.shiftOrbs, [](const ShiftOrb& orb) { return orb.collected; });
    now.shards = play.shiftShards.size();
    now.collectedShards =
        countFlagged(play.shiftShards, [](const ShiftShard& shard) { return shard.collected; });
    flagged = std::move(now);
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
        return std::nullopt;
    }
    if (!pausePicture || pauseGeneration != generation) {
        // Paused by no event this program sent: the first step behind the menu stands for it.
        pausePicture = picture(play);
        pauseGeneration = generation;
        return std::nullopt;
    }
    return compareWithPause(play, "the world behind the menu is the world at the pause");
}

std::optional<Breach> WorldChecks::compareWithPause(const GameState& play, const char* rule) const {
    Comparer comparer(*pausePicture);
    WorldFields::visit(play, comparer);
    if (auto difference = comparer.result()) {
        return Breach{rule, *difference};
    }
    return std::nullopt;
}

void WorldChecks::pausedAt(std::vector<double> before, long atGeneration) {
    pausePicture = std::move(before);
    pauseGeneration = atGeneration;
}

std::optional<Breach> WorldChecks::resumedAt(const GameState& play, long atGeneration) {
    std::optional<Breach> breach;
    if (pausePicture && pauseGeneration == atGeneration) {
        breach = compareWithPause(play, "the world at the resume is the world at the pause");
    }
    pausePicture.reset();
    return breach;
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

std::vector<double> WorldChecks::picture(const GameState& play) {
    std::vector<double> values;
    Recorder recorder(values);
    WorldFields::visit(play, recorder);
    return values;
}
