#include "BenchScene.hpp"

#include "ThreadTime.hpp"

#include "entities/BulletRequest.hpp"
#include "entities/Geometry.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "platform/TimeSource.hpp"
#include "play/GameState.hpp"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// One fixed step of manual time between updates, as the main loop would give it.
const sf::Time StepTime = sf::microseconds(16667);
// Enemies, orbs and markers are placed at least this far from the ship, so the scene is not
// decided by a collision in its first step.
constexpr float ClearOfShip = 150.f;
constexpr std::size_t DeathBurst = 64;
constexpr float EnemyBulletRadius = 10.f;
// Ship shots are 5.0 to 10.0 across in tenths, as the ship draws them.
constexpr int ShotRadiusDraws = 51;
constexpr int ShotRadiusOffset = 50;
constexpr float ShotRadiusScale = 10.f;
// The scenes are measured for thousands of steps: the waves and orbs of a real game would
// change them, so their timers are held far away.
constexpr int HeldTimer = 1000000;
constexpr int KindCount = 3;
constexpr int WarmSteps = 1;

sf::Vector2f randomPoint() {
    return sf::Vector2f(static_cast<float>(std::rand() % static_cast<int>(geo::ArenaWidth)),
                        static_cast<float>(std::rand() % static_cast<int>(geo::ArenaHeight)));
}

float randomHeading() {
    return static_cast<float>(std::rand() % 360);
}

// Flags the oldest live elements for removal until at most `keep` stay live, and returns how
// many do. The next step removes the flagged ones in its own removal pass, as it removes what
// dies of age or leaves the arena, so a measured step carries a real step's removal work.
template <typename List, typename Live, typename Retire>
std::size_t retireOldest(List& list, std::size_t keep, Live live, Retire retire) {
    auto have = static_cast<std::size_t>(std::count_if(list.begin(), list.end(), live));
    for (auto it = list.begin(); it != list.end() && have > keep; ++it) {
        if (live(*it)) {
            retire(*it);
            --have;
        }
    }
    return have;
}

template <typename List, typename Flagged> void eraseFlagged(List& list, Flagged flagged) {
    list.erase(std::remove_if(list.begin(), list.end(), flagged), list.end());
}

const auto isDead = [](const auto& element) { return element.dead; };
const auto isAlive = [](const auto& element) { return !element.dead; };
const auto kill = [](auto& element) { element.dead = true; };
const auto isCollected = [](const ShiftShard& shard) { return shard.collected; };
const auto isUncollected = [](const ShiftShard& shard) { return !shard.collected; };
const auto collect = [](ShiftShard& shard) { shard.collected = true; };
} // namespace

BenchScene::BenchScene(std::string name, const SceneSize& size)
    : sceneName(std::move(name)), size(size) {
    TimeSource::set(timeline);
    auto screen = std::make_unique<GameState>(&states, &bus, geo::ArenaWidth, geo::ArenaHeight);
    game = screen.get();
    states.addState("game", std::move(screen));
    states.switchTo("game");
    // The screen, now active, starts its game as the menu's "Play" would have it.
    Message play(msg::PlayGame);
    bus.send(play);
    replenish();
}

void BenchScene::replenish() {
    TimeSource::set(timeline);
    topUp();
}

void BenchScene::topUp() {
    game->player.health = game->player.maxHealth;
    game->waveTimer = HeldTimer;
    game->orbTimer = HeldTimer;
    refillEnemies();
    refillBullets(BulletType::EnemyBullet, size.enemyBullets);
    refillBullets(BulletType::PlayerBullet, size.shipBullets);
    refillParticles();
    refillOrbs();
    refillShards();
    refillMarkers();
}

std::vector<double> BenchScene::stepWindow(int steps) {
    TimeSource::set(timeline);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(steps));
    // The other scenes' windows pushed this world out of the caches, as nothing does between
    // two steps of a real game: the first step of a window only brings it back in.
    for (int i = -WarmSteps; i < steps; ++i) {
        // Every step starts from the scene's exact size: left alone, the dense stress world
        // kills far more enemies per step than the busy one, and its death bursts would grow
        // it well past ten times busy within a few steps.
        topUp();
        const double start = threadMicros();
        game->update();
        if (i >= 0) {
            micros.push_back(threadMicros() - start);
        }
        TimeSource::advance(StepTime);
    }
    timeline = TimeSource::now();
    return micros;
}

void BenchScene::draw(sf::RenderTarget& target) {
    game->draw(target);
}

SceneSize BenchScene::counts() const {
    SceneSize now;
    now.enemies = game->enemies.size();
    now.enemyBullets = static_cast<std::size_t>(
        std::count_if(game->bullets.begin(), game->bullets.end(),
                      [](const Bullet& b) { return b.type == BulletType::EnemyBullet; }));
    now.shipBullets = game->bullets.size() - now.enemyBullets;
    now.particles = game->particles.size();
    now.orbs = game->shiftOrbs.size();
    now.shards = game->shiftShards.size();
    now.markers = game->spawnMarkers.size();
    return now;
}

bool BenchScene::reachedGameOver() const {
    return game->gameOver;
}

void BenchScene::dropFlagged() {
    eraseFlagged(game->enemies, isDead);
    eraseFlagged(game->bullets, isDead);
    eraseFlagged(game->particles, isDead);
    eraseFlagged(game->shiftShards, isCollected);
}

void BenchScene::refillEnemies() {
    // Finished markers add enemies; the oldest go so the count stays put.
    std::size_t have = retireOldest(game->enemies, size.enemies, isAlive, kill);
    for (; have < size.enemies; ++have) {
        game->enemies.emplace_back(awayFromShip(), nextKind());
    }
}

void BenchScene::refillBullets(int type, std::size_t wanted) {
    const auto liveOfType = [type](const Bullet& bullet) {
        return bullet.type == type && !bullet.dead;
    };
    std::size_t have = retireOldest(game->bullets, wanted, liveOfType, kill);
    for (; have < wanted; ++have) {
        const float radius =
            type == BulletType::EnemyBullet
                ? EnemyBulletRadius
                : static_cast<float>(std::rand() % ShotRadiusDraws + ShotRadiusOffset) /
                      ShotRadiusScale;
        // The ship's shots leave from the ship, as in play; the enemies' fly in from anywhere.
        const sf::Vector2f from =
            type == BulletType::PlayerBullet ? game->player.position : randomPoint();
        requestBullet(bus, type, from, randomHeading(), radius);
    }
}

void BenchScene::refillParticles() {
    std::size_t have = retireOldest(game->particles, size.particles, isAlive, kill);
    // About half debris from death bursts, half bullet trails.
    while (have < size.particles) {
        const std::size_t missing = size.particles - have;
        const bool burst = missing >= DeathBurst && std::rand() % 2 == 0;
        Message message(burst ? msg::CreateDeathParticles : msg::CreateParticle);
        message.setParam(param::Position, randomPoint());
        bus.send(message);
        have += burst ? DeathBurst : 1;
    }
}

void BenchScene::refillOrbs() {
    while (game->shiftOrbs.size() < size.orbs) {
        game->shiftOrbs.emplace_back(awayFromShip());
    }
}

void BenchScene::refillShards() {
    std::size_t have = retireOldest(game->shiftShards, size.shards, isUncollected, collect);
    for (; have < size.shards; ++have) {
        game->shiftShards.emplace_back(randomPoint());
    }
}

void BenchScene::refillMarkers() {
    while (game->spawnMarkers.size() < size.markers) {
        game->spawnMarkers.emplace_back(randomPoint(), nextKind());
    }
}

sf::Vector2f BenchScene::awayFromShip() const {
    sf::Vector2f point = randomPoint();
    while (geo::distance(point, game->player.position) < ClearOfShip) {
        point = randomPoint();
    }
    return point;
}

int BenchScene::nextKind() {
    const int kind = kindCounter % KindCount;
    ++kindCounter;
    return kind;
}
