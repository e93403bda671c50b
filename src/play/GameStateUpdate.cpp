#include "play/GameState.hpp"

#include "entities/EnemyData.hpp"
#include "entities/Geometry.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// Orbs and markers land anywhere from 10 to 1270 across and 10 to 710 down.
constexpr int PlacementMargin = 10;
constexpr int PlacementSpanX = 1261;
constexpr int PlacementSpanY = 701;

constexpr int OrbDelayBase = 600;
constexpr int OrbDelaySpan = 601;
constexpr std::size_t MaxOrbs = 2;

constexpr int WaveRolls = 5;
constexpr int RefilledWaveBase = 2;
constexpr int RefilledWaveSpan = 3;
constexpr int WaveDelayBase = 200;
constexpr int WaveDelaySpan = 201;
constexpr int LoneEnemyDelayBase = 150;
constexpr int LoneEnemyDelaySpan = 151;
constexpr int BigWaveExtraDelay = 20;

constexpr float ParticleFullAlpha = 180.f;

constexpr float TextCentreX = geo::ArenaCentreX;
constexpr int PressWaitSteps = 100;

constexpr int ShakeBaseSpan = 75;
constexpr float ShakeScale = 10.f;

sf::Vector2f randomArenaPoint() {
    const int x = std::rand() % PlacementSpanX + PlacementMargin;
    const int y = std::rand() % PlacementSpanY + PlacementMargin;
    return sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
}

// Where, in order, a list's elements carry their removal flag after the step's walk.
using FlaggedPlaces = std::vector<std::size_t>;

// Walks the elements that are in the list when the walk starts; the step may append to other
// lists. Notes, in order, where an element carries its removal flag afterwards.
template <typename List, typename Step> void walk(List& list, FlaggedPlaces& flagged, Step step) {
    flagged.clear();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (step(list[i])) {
            flagged.push_back(i);
        }
    }
}

// Survivors that closing up `places` (flagged, in order) moves when the first `front` of them are
// closed from the front of a list of `size` and the rest from its back: those before the last of
// the first, and those behind the first of the rest. The survivors between the two stay put.
std::size_t survivorsMoved(const FlaggedPlaces& places, std::size_t size, std::size_t front) {
    const std::size_t count = places.size();
    const std::size_t before = front == 0 ? 0 : places[front - 1] - (front - 1);
    const std::size_t behind = front == count ? 0 : size - 1 - places[front] - (count - 1 - front);
    return before + behind;
}

// How many of the flagged places to close from the front so that the fewest survivors move: a
// shape cannot be moved, only copied with all its vertices, and in a crowded arena the dead lie
// both among the oldest at the front and scattered behind them.
std::size_t bestFrontShare(const FlaggedPlaces& places, std::size_t size) {
    std::size_t best = 0;
    std::size_t fewest = survivorsMoved(places, size, 0);
    for (std::size_t front = 1; front <= places.size(); ++front) {
        const std::size_t moved = survivorsMoved(places, size, front);
        // equivalent: a tie moves as many survivors -- mull-ignore-next: cxx_lt_to_le
        if (moved < fewest) {
            fewest = moved;
            best = front;
        }
    }
    return best;
}

// Keeps the order of the rest. The flagged elements in front of the split are closed up from
// the front, the others from the back; what lies between them is not touched.
template <typename List, typename Flagged>
void removeFlagged(List& list, const FlaggedPlaces& places, Flagged flagged) {
    // one-name: RemovalKeepsTheSurvivorsInOrderWhereverTheDeadLie -- mull-ignore-next: cxx_replace_scalar_call
    if (places.empty()) {
        return;
    }
    const std::size_t front = bestFrontShare(places, list.size());
    if (front < places.size()) {
        const auto firstOfBack = list.begin() + static_cast<std::ptrdiff_t>(places[front]);
        list.erase(std::remove_if(firstOfBack, list.end(), flagged), list.end());
    }
    if (front > 0) {
        // one-name: RemovalKeepsTheSurvivorsInOrderWhereverTheDeadLie -- mull-ignore-next: cxx_sub_to_add, cxx_add_to_sub
        const auto pastFront = list.begin() + static_cast<std::ptrdiff_t>(places[front - 1] + 1);
        const auto kept =
            std::remove_if(std::make_reverse_iterator(pastFront), list.rend(), flagged);
        list.erase(list.begin(), kept.base());
    }
}
} // namespace

void GameState::update() {
    if (gameOver) {
        gameOverStep();
    } else {
        playingStep();
    }
    shakeAndGlide();
}

void GameState::playingStep() {
    player.update();
    updateEntities();
    removeDied();
    handleCollisions();
    advanceWaveTimer();
    advanceOrbTimer();
    checkGameOver();
    refreshTimerText();
}

void GameState::updateEntities() {
    MessageBus& messages = *bus;
    const sf::Vector2f target = player.position;
    walk(bullets, died.bullets, [&](Bullet& bullet) {
        bullet.update(messages);
        return bullet.dead;
    });
    walk(enemies, died.enemies, [&](Enemy& enemy) {
        enemy.update(target, messages);
        return enemy.dead;
    });
    walk(particles, died.particles, [](Particle& particle) {
        particleStep(particle);
        return particle.dead;
    });
    walk(shiftOrbs, died.orbs, [](ShiftOrb& orb) {
        orb.update();
        return orb.collected;
    });
    walk(shiftShards, died.shards, [&](ShiftShard& shard) {
        shard.update(target);
        return shard.collected;
    });
    walk(spawnMarkers, died.markers, [this](SpawnMarker& marker) {
        markerStep(marker);
        return marker.done;
    });
}

void GameState::removeDied() {
    // Only lists in which something died are touched; the rest keep their order untouched.
    removeFlagged(bullets, died.bullets, [](const Bullet& bullet) { return bullet.dead; });
    removeFlagged(enemies, died.enemies, [](const Enemy& enemy) { return enemy.dead; });
    removeFlagged(particles, died.particles,
                  [](const Particle& particle) { return particle.dead; });
    removeFlagged(shiftOrbs, died.orbs, [](const ShiftOrb& orb) { return orb.collected; });
    removeFlagged(shiftShards, died.shards,
                  [](const ShiftShard& shard) { return shard.collected; });
    removeFlagged(spawnMarkers, died.markers,
                  [](const SpawnMarker& marker) { return marker.done; });
}

void GameState::particleStep(Particle& particle) {
    particle.position += particle.velocity;
    if (particle.age < particle.lifetime) {
        ++particle.age;
    } else {
        particle.dead = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    }
    const float life = static_cast<float>(particle.age) / static_cast<float>(particle.lifetime);
    const int alpha = static_cast<int>(ParticleFullAlpha - life * ParticleFullAlpha);
    const sf::Color faded(particle.colour.r, particle.colour.g, particle.colour.b,
                          static_cast<sf::Uint8>(alpha));
    particle.shape.setFillColor(faded);
    particle.shape.setPosition(particle.position);
}

void GameState::markerStep(SpawnMarker& marker) {
    if (marker.tween.time != marker.tween.duration) {
        const float radius = marker.tween.advance();
        marker.radius = radius;
        marker.shape.setRadius(radius);
        marker.shape.setOrigin(radius, radius);
    } else {
        marker.done = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    }
    if (marker.done) {
        enemies.emplace_back(marker.position, marker.kind);
    }
}

void GameState::advanceWaveTimer() {
    if (waveTimer > 0) {
        --waveTimer;
        // An empty arena brings the next wave twice as fast.
        if (enemies.empty()) {
            --waveTimer;
        }
    } else {
        spawnWave();
    }
}

void GameState::advanceOrbTimer() {
    if (orbTimer > 0) {
        // Frozen while two orbs lie in the arena, so there are never more than two.
        if (shiftOrbs.size() < MaxOrbs) {
            --orbTimer;
        }
    } else {
        orbTimer = std::rand() % OrbDelaySpan + OrbDelayBase;
        shiftOrbs.emplace_back(randomArenaPoint());
    }
}

void GameState::checkGameOver() {
    // The health rule clamps every fatal loss to exactly 0.
    if (player.health == 0.f) {
        gameOver = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
        // one-name: GameOverFreezesTheWorldWhileItsAnimationPlays -- mull-ignore-next: cxx_remove_void_call
        playSound(asset::SoundGameOver);
    }
}

void GameState::refreshTimerText() {
    const int seconds = static_cast<int>(gameClock.getElapsedTime().asSeconds());
    // one-name: TimerTextShowsWholeSecondsSinceTheNewGame -- mull-ignore-next: cxx_remove_void_call
    setTextString(TimerText, std::to_string(seconds), TextAlign::Centre);
}

void GameState::spawnWave() {
    int size = std::rand() % WaveRolls;
    // An empty wave never follows an empty wave.
    if (size == 0) {
        if (lastWaveEmpty) {
            size = std::rand() % RefilledWaveSpan + RefilledWaveBase;
            lastWaveEmpty = false;
        } else {
            lastWaveEmpty = true;
        }
    } else {
        lastWaveEmpty = false;
    }

    for (int i = 0; i < size; ++i) {
        const sf::Vector2f position = randomArenaPoint();
        spawnMarkers.emplace_back(position, EnemyKind::roll());
    }

    const int delay = std::rand() % WaveDelaySpan + WaveDelayBase;
    switch (size) {
    case 0:
        // uncovered: WaveRollDrawsItsNumbersInOrder -- mull-ignore-next: cxx_assign_const, cxx_div_to_mul
        waveTimer = delay / 2;
        break;
    case 1:
        // uncovered: WaveRollDrawsItsNumbersInOrder -- mull-ignore-next: cxx_assign_const, cxx_replace_scalar_call, cxx_rem_to_div, cxx_add_to_sub
        waveTimer = std::rand() % LoneEnemyDelaySpan + LoneEnemyDelayBase;
        break;
    case 2:
        // uncovered: WaveRollDrawsItsNumbersInOrder -- mull-ignore-next: cxx_assign_const
        waveTimer = delay;
        break;
    default:
        // uncovered: WaveRollDrawsItsNumbersInOrder -- mull-ignore-next: cxx_assign_const, cxx_add_to_sub
        waveTimer = delay + BigWaveExtraDelay;
        break;
    }
}

void GameState::gameOverStep() {
    const int alpha = static_cast<int>(overlayAlphaTween.advance());
    sf::Color overlay = palette::Background;
    overlay.a = static_cast<sf::Uint8>(alpha);
    gameOverOverlay.setFillColor(overlay);
    // one-name: GameOverFreezesTheWorldWhileItsAnimationPlays -- mull-ignore-next: cxx_remove_void_call
    getText(GameOverText).setPosition(TextCentreX, gameOverTextTween.advance());
    ++gameOverSteps;
    if (gameOverSteps >= PressWaitSteps) {
        // one-name: GameOverFreezesTheWorldWhileItsAnimationPlays -- mull-ignore-next: cxx_remove_void_call
        getText(PressText).setPosition(TextCentreX, pressTextTween.advance());
    }
}

void GameState::shakeAndGlide() {
    if (shakeStrength > 0) {
        --shakeStrength;
    }
    if (shakeSteps > 1) {
        --shakeSteps;
        const int span = 2 * shakeStrength + ShakeBaseSpan;
        const int rx = std::rand() % (span + 1);
        const int ry = std::rand() % (span + 1);
        const int half = span / 2;
        view.setCenter(width * 0.5f + static_cast<float>(rx - half) / ShakeScale,
                       height * 0.5f + static_cast<float>(ry - half) / ShakeScale);
    } else if (shakeSteps == 1) {
        shakeSteps = 0;
        view.setCenter(width * 0.5f, height * 0.5f);
    }
    const sf::Vector2f fillSize(healthFillTween.advance(), barHeight);
    healthFill.setSize(fillSize);
    const sf::Vector2f trailSize(healthTrailTween.advance(), barHeight);
    healthTrail.setSize(trailSize);
}
