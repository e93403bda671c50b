#include "BenchScene.hpp"

#include "app/Clock.hpp"
#include "entities/Geometry.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "play/GameState.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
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

// The processor time of this thread: a step is one thread's work, and time the machine gives to
// other programs in the middle of it is not its cost.
double threadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

sf::Vector2f randomPoint() {
    return sf::Vector2f(static_cast<float>(std::rand() % static_cast<int>(geo::ArenaWidth)),
                        static_cast<float>(std::rand() % static_cast<int>(geo::ArenaHeight)));
}

float randomHeading() {
    return static_cast<float>(std::rand() % 360);
}

// Drops the oldest elements that match until at most `keep` of them remain.
template <typename List, typename Matches>
void trimOldest(List& list, std::size_t keep, Matches matches) {
    const auto have = static_cast<std::size_t>(std::count_if(list.begin(), list.end(), matches));
    std::size_t surplus = have > keep ? have - keep : 0;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& element) {
                                  if (surplus > 0 && matches(element)) {
                                      --surplus;
                                      return true;
                                  }
                                  return false;
                              }),
               list.end());
}

template <typename List> void trimOldest(List& list, std::size_t keep) {
    trimOldest(list, keep, [](const auto&) { return true; });
}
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
    for (int i = 0; i < steps; ++i) {
        const double start = threadMicros();
        game->update();
        micros.push_back(threadMicros() - start);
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

void BenchScene::refillEnemies() {
    // Finished markers add enemies; the oldest go so the count stays put.
    trimOldest(game->enemies, size.enemies);
    while (game->enemies.size() < size.enemies) {
        game->enemies.emplace_back(awayFromShip(), nextKind());
    }
}

void BenchScene::refillBullets(int type, std::size_t wanted) {
    const auto ofType = [type](const Bullet& bullet) { return bullet.type == type; };
    trimOldest(game->bullets, wanted, ofType);
    auto have =
        static_cast<std::size_t>(std::count_if(game->bullets.begin(), game->bullets.end(), ofType));
    for (; have < wanted; ++have) {
        const float radius =
            type == BulletType::EnemyBullet
                ? EnemyBulletRadius
                : static_cast<float>(std::rand() % ShotRadiusDraws + ShotRadiusOffset) /
                      ShotRadiusScale;
        sendBullet(type, randomPoint(), randomHeading(), radius);
    }
}

void BenchScene::refillParticles() {
    trimOldest(game->particles, size.particles);
    // About half debris from death bursts, half bullet trails.
    while (game->particles.size() < size.particles) {
        const std::size_t missing = size.particles - game->particles.size();
        Message message(missing >= DeathBurst && std::rand() % 2 == 0 ? msg::CreateDeathParticles
                                                                      : msg::CreateParticle);
        message.setParam(param::Pos, randomPoint());
        bus.send(message);
    }
}

void BenchScene::refillOrbs() {
    while (game->shiftOrbs.size() < size.orbs) {
        game->shiftOrbs.emplace_back(awayFromShip());
    }
}

void BenchScene::refillShards() {
    trimOldest(game->shiftShards, size.shards);
    while (game->shiftShards.size() < size.shards) {
        game->shiftShards.emplace_back(randomPoint());
    }
}

void BenchScene::refillMarkers() {
    while (game->spawnMarkers.size() < size.markers) {
        game->spawnMarkers.emplace_back(randomPoint(), nextKind());
    }
}

void BenchScene::sendBullet(int type, const sf::Vector2f& position, float angle, float radius) {
    Message bullet(msg::CreateBullet);
    bullet.setParam(param::Type, type);
    bullet.setParam(param::Pos, position);
    bullet.setParam(param::Angle, angle);
    bullet.setParam(param::Radius, radius);
    bus.send(bullet);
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
