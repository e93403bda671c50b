#include "play/GameState.hpp"

#include "entities/EnemyData.hpp"
#include "entities/FormData.hpp"
#include "entities/Geometry.hpp"
#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "platform/TimeSource.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"

#include <SFML/System/Time.hpp>

#include <cmath>
#include <cstdlib>

namespace {
// A ship bullet counts while its centre is within this reach outside an enemy's circle.
constexpr float BulletReach = 20.f;
// A pixel more than any rounding of the distance, so the quick axis test below never turns away
// a pair the exact test would count.
constexpr float AxisSlack = 1.f;
// Bodies must overlap by this much before an enemy touches the ship.
constexpr float BodyOverlap = 10.f;

constexpr float EnemyBulletDamage = 20.f;
constexpr int HitShakeSteps = 20;
constexpr int HitShakeStrength = 40;
// The hit-stop freezes the whole game for a moment so the hit is felt.
constexpr int HitStopMilliseconds = 70;

constexpr int ShardsPerOrb = 32;
constexpr float ShardHealing = 1.f;
constexpr int FirstOrbDelayAfterStart = 400;

constexpr int InvulnerableAfterChange = 20;

constexpr float FillGlideSteps = 75.f;
constexpr float TrailGlideSteps = 150.f;

// Whether the points lie within `reach` of each other in a straight line. Points farther apart
// than that along either axis are turned away first, which spares most pairs the square root.
bool withinReach(const sf::Vector2f& a, const sf::Vector2f& b, float reach) {
    const float slackReach = reach + AxisSlack;
    // Turning a pair away here only spares the root: one let through is judged by the exact test
    // below.
    // equivalent: only spares the root -- mull-ignore-next: cxx_gt_to_ge, cxx_replace_scalar_call
    if (std::fabs(a.x - b.x) > slackReach ||
        // equivalent: only spares the root -- mull-ignore-next: cxx_gt_to_ge, cxx_replace_scalar_call
        std::fabs(a.y - b.y) > slackReach) {
        return false;
    }
    return geo::distance(a, b) <= reach;
}

// A circle rebounds off the ship once per charge by turning its larger velocity component.
void rebound(Enemy& circle) {
    const float ax = std::fabs(circle.velocity.x);
    const float ay = std::fabs(circle.velocity.y);
    if (ax > ay) {
        circle.velocity.x = -circle.velocity.x;
    } else {
        circle.velocity.y = -circle.velocity.y;
        if (ax == ay) {
            circle.velocity.x = -circle.velocity.x;
        }
    }
    // equivalent: any true value does -- mull-ignore-next: cxx_assign_const
    circle.bouncedOffPlayer = true;
}
} // namespace

void GameState::handleCollisions() {
    collideBullets();
    collideEnemyBodies();
    collectOrbs();
    collectShards();
}

void GameState::collideBullets() {
    fileEnemyReaches();
    const std::size_t bulletCount = bullets.size();
    for (std::size_t i = 0; i < bulletCount; ++i) {
        Bullet& bullet = bullets[i];
        if (bullet.type == BulletType::PlayerBullet) {
            Enemy* const struck = firstEnemyInReach(bullet.position);
            if (struck != nullptr) {
                hitEnemy(bullet, *struck);
            }
        } else if (bullet.type == BulletType::EnemyBullet) {
            if (geo::distance(bullet.position, player.position) <= player.radius) {
                hitPlayerWithEnemyBullet(bullet);
            }
        }
    }
}

void GameState::fileEnemyReaches() {
    // A hit changes no enemy's place or size and adds none, so the filing holds for the whole
    // pass; the dead stay filed, as a hit bullet can still strike one in the same step.
    enemyReach.clear();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const Enemy& enemy = enemies[i];
        const float reach = enemy.radius + BulletReach;
        // equivalent: only the exact test decides a hit -- mull-ignore-next: cxx_add_to_sub
        enemyReach.file(i, enemy.position, reach + AxisSlack);
    }
}

Enemy* GameState::firstEnemyInReach(const sf::Vector2f& point) {
    // Every enemy whose reach may hold the point is in its cell, in the list's order: the first
    // of them in reach is the first of all the enemies in reach.
    for (const std::size_t i : enemyReach.near(point)) {
        Enemy& enemy = enemies[i];
        if (withinReach(point, enemy.position, enemy.radius + BulletReach)) {
            return &enemy;
        }
    }
    return nullptr;
}

void GameState::hitEnemy(Bullet& bullet, Enemy& enemy) {
    bullet.dead = true;
    enemy.health -= player.damage;
    if (enemy.health <= 0.f) {
        enemy.dead = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
    }
    // one-name: EachContactPlaysItsSound -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundHit);
    // Only the hit that lands exactly on 0 bursts the enemy; later hits in the step only sting.
    if (enemy.health == 0.f) {
        // one-name: EachContactPlaysItsSound -- mull-ignore-next: cxx_remove_void_call
        playSound(asset::SoundBoom);
        Message burst(msg::CreateDeathParticles);
        burst.setParam(param::Position, enemy.position);
        bus->send(burst);
    }
}

void GameState::hitPlayerWithEnemyBullet(Bullet& bullet) {
    bullet.dead = true;
    shakeSteps += HitShakeSteps;
    shakeStrength = HitShakeStrength;
    TimeSource::sleep(sf::milliseconds(HitStopMilliseconds));
    changeHealth(-EnemyBulletDamage);
    // one-name: EachContactPlaysItsSound -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundOuch);
    retargetHealthBar();
}

void GameState::collideEnemyBodies() {
    const std::size_t count = enemies.size();
    for (std::size_t i = 0; i < count; ++i) {
        Enemy& enemy = enemies[i];
        if (geo::distance(enemy.position, player.position) >=
            enemy.radius + player.radius - BodyOverlap) {
            continue;
        }
        if (enemy.kind == EnemyKind::Circle && !enemy.bouncedOffPlayer) {
            rebound(enemy);
        }
        changeHealth(-EnemyKind::data(enemy.kind).contactDamage);
        // one-name: EachContactPlaysItsSound -- mull-ignore-next: cxx_remove_void_call
        playSound(asset::SoundOuch);
        retargetHealthBar();
    }
}

void GameState::collectOrbs() {
    const std::size_t count = shiftOrbs.size();
    for (std::size_t i = 0; i < count; ++i) {
        ShiftOrb& orb = shiftOrbs[i];
        if (geo::distance(orb.position, player.position) > player.radius + orb.radius) {
            continue;
        }
        orb.collected = true;
        int form = Form::roll();
        if (form == player.form) {
            form = Form::next(form);
        }
        for (int shard = 0; shard < ShardsPerOrb; ++shard) {
            shiftShards.emplace_back(player.position);
        }
        previousForm = player.form;
        player.setForm(form);
        // one-name: EachContactPlaysItsSound -- mull-ignore-next: cxx_remove_void_call
        playSound(asset::SoundShift);
        // The first orb of a game starts the waves in this very step.
        if (!started) {
            started = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
            waveTimer = 0;
            orbTimer = FirstOrbDelayAfterStart;
        }
    }
}

void GameState::collectShards() {
    const std::size_t count = shiftShards.size();
    for (std::size_t i = 0; i < count; ++i) {
        ShiftShard& shard = shiftShards[i];
        if (!shard.homing ||
            geo::distance(shard.position, player.position) > shard.radius + player.radius) {
            continue;
        }
        shard.collected = true;
        int form = Form::roll();
        // Shards never give back the form the ship had before the orb.
        if (form == previousForm) {
            form = Form::next(form);
        }
        changeHealth(ShardHealing);
        retargetHealthBar();
        player.setForm(form);
    }
}

void GameState::changeHealth(float delta) {
    const float newHealth = player.health + delta;
    // equivalent: every change is a whole point, never equal -- mull-ignore-next: cxx_gt_to_ge
    const bool gain = newHealth > player.health;
    if (player.invulnerableSteps > 0 && !gain) {
        return;
    }
    player.invulnerableSteps = InvulnerableAfterChange;
    if (player.shielded) {
        // The shield takes the change whole and its ring vanishes.
        player.shielded = false;
        player.shape.setOutlineThickness(0.f);
        return;
    }
    player.health = newHealth;
    // equivalent: a health of exactly 0 is set to itself -- mull-ignore-next: cxx_le_to_lt
    if (player.health <= 0.f) {
        player.health = 0.f;
    }
    // equivalent: the maximum is set to itself -- mull-ignore-next: cxx_gt_to_ge
    if (player.health > player.maxHealth) {
        player.health = player.maxHealth;
    }
}

void GameState::retargetHealthBar() {
    const float target = player.health / player.maxHealth * barLength;
    const float fillLength = healthFill.getLocalBounds().width;
    healthFillTween =
        Tween{EaseKind::ExpoOut, 0.f, fillLength, target - fillLength, FillGlideSteps};
    const float trailLength = healthTrail.getLocalBounds().width;
    healthTrailTween =
        Tween{EaseKind::QuadOut, 0.f, trailLength, target - trailLength, TrailGlideSteps};
}
