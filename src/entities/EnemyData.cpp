#include "entities/EnemyData.hpp"

#include <array>
#include <cstdlib>
#include <iterator>

namespace {
constexpr std::size_t RoundMarkerPoints = 30;

// Indexed by kind.
constexpr EnemyData Kinds[] = {
    // kind, roll place, radius, health, points, red turn, grey spin, red spin, marker points,
    // speed, contact damage
    {EnemyKind::Circle, 0, 32.f, 8.f, 60, 0.f, 0.f, 0.f, RoundMarkerPoints, 20.f, 40.f},
    {EnemyKind::Triangle, 2, 24.f, 12.f, 3, 180.f, -3.f, 3.f, 3, 2.f, 25.f},
    {EnemyKind::Square, 1, 24.f, 18.f, 4, 45.f, -2.f, 1.f, 4, 2.f, 25.f},
};
constexpr std::size_t KindCount = std::size(Kinds);

// The circle's look and the triangle's touch; it stands still.
constexpr EnemyData unknownKind() {
    EnemyData row = Kinds[EnemyKind::Circle];
    row.kind = -1;
    row.rollPlace = -1;
    row.speed = 0.f;
    row.contactDamage = Kinds[EnemyKind::Triangle].contactDamage;
    return row;
}
constexpr EnemyData UnknownKind = unknownKind();

// The kinds by their place in the roll; a place outside the roll's range stops the build here.
constexpr std::array<int, KindCount> kindsByPlace() {
    std::array<int, KindCount> kinds{};
    for (const EnemyData& row : Kinds) {
        kinds[static_cast<std::size_t>(row.rollPlace)] = row.kind;
    }
    return kinds;
}
constexpr std::array<int, KindCount> KindByPlace = kindsByPlace();

// Each row stands at its kind's index, and each kind is found at one place of the roll.
constexpr bool tableHolds() {
    for (std::size_t i = 0; i < KindCount; ++i) {
        const EnemyData& row = Kinds[i];
        if (row.kind != static_cast<int>(i) ||
            KindByPlace[static_cast<std::size_t>(row.rollPlace)] != row.kind) {
            return false;
        }
    }
    return true;
}
static_assert(tableHolds(), "each kind at its own index, with a place of its own in the roll");
} // namespace

const EnemyData& EnemyKind::data(int kind) {
    const bool known = kind >= 0 && kind < static_cast<int>(KindCount);
    return known ? Kinds[static_cast<std::size_t>(kind)] : UnknownKind;
}

int EnemyKind::roll() {
    return KindByPlace[static_cast<std::size_t>(std::rand() % static_cast<int>(KindCount))];
}
