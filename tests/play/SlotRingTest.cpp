#include "play/SlotRing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <set>
#include <vector>

namespace {
// An element that owns heap memory, as a shape owns its vertices, and counts the objects alive.
struct Owner {
    explicit Owner(int id) : id(id), block(8, id) { ++alive; }
    Owner(const Owner& other) : id(other.id), block(other.block) { ++alive; }
    Owner& operator=(const Owner&) = default;
    ~Owner() { --alive; }
    int id;
    std::vector<int> block;
    static int alive;
};
int Owner::alive = 0;

std::vector<int> idsOf(const SlotRing<Owner>& ring) {
    std::vector<int> ids;
    for (const Owner& owner : ring) {
        ids.push_back(owner.id);
    }
    return ids;
}

std::vector<int> idsOf(const std::deque<int>& model) {
    return std::vector<int>(model.begin(), model.end());
}

// Removes the odd ids the way the play screen's removal pass does: closing up from the back
// from a split point, then from the front through reverse iterators.
void removeOdd(SlotRing<Owner>& ring, std::size_t split) {
    const auto odd = [](const Owner& owner) { return owner.id % 2 != 0; };
    const auto middle = ring.begin() + static_cast<std::ptrdiff_t>(split);
    ring.erase(std::remove_if(middle, ring.end(), odd), ring.end());
    const auto kept = std::remove_if(
        std::make_reverse_iterator(ring.begin() + static_cast<std::ptrdiff_t>(split)), ring.rend(),
        odd);
    ring.erase(ring.begin(), kept.base());
}
} // namespace

// Whatever is added and removed, from either end, from the middle, wrapped round the end of its
// array or grown past it, the ring holds what a deque would hold, in the same order.
TEST(SlotRing, HoldsWhatADequeHoldsThroughEveryChange) {
    std::srand(7);
    SlotRing<Owner> ring;
    std::deque<int> model;
    int next = 0;
    for (int change = 0; change < 4000; ++change) {
        const int roll = std::rand() % 10;
        if (roll < 5) {
            ring.emplace_back(next);
            model.push_back(next++);
        } else if (roll < 8 && !model.empty()) {
            const auto n = static_cast<std::ptrdiff_t>(std::rand() % (model.size() + 1) / 2 + 1);
            ring.erase(ring.begin(), ring.begin() + n);
            model.erase(model.begin(), model.begin() + n);
        } else if (roll == 8 && !model.empty()) {
            const auto at = static_cast<std::ptrdiff_t>(std::rand() % model.size());
            const auto n = static_cast<std::ptrdiff_t>(
                std::rand() % (static_cast<std::ptrdiff_t>(model.size()) - at) + 1);
            ring.erase(ring.begin() + at, ring.begin() + at + n);
            model.erase(model.begin() + at, model.begin() + at + n);
        } else if (roll == 9) {
            removeOdd(ring,
                      model.empty() ? 0 : static_cast<std::size_t>(std::rand()) % model.size());
            model.erase(
                std::remove_if(model.begin(), model.end(), [](int id) { return id % 2 != 0; }),
                model.end());
        }
        ASSERT_EQ(ring.size(), model.size()) << "after change " << change;
        ASSERT_EQ(idsOf(ring), idsOf(model)) << "after change " << change;
        for (std::size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(ring[i].block, std::vector<int>(8, model[i])) << "after change " << change;
        }
    }
    ring.clear();
    EXPECT_TRUE(ring.empty());
    ring.emplace_back(next);
    EXPECT_EQ(idsOf(ring), std::vector<int>{next});
}

// A ring that has been at its largest makes nothing new: the elements come and go in the slots
// they were first made in, and each reuses the heap block the one before it owned.
TEST(SlotRing, ElementsComeAndGoInTheSameSlotsAndBlocks) {
    constexpr int Size = 50;
    SlotRing<Owner> ring;
    for (int id = 0; id < Size; ++id) {
        ring.emplace_back(id);
    }
    std::set<const Owner*> slots;
    std::set<const int*> blocks;
    for (const Owner& owner : ring) {
        slots.insert(&owner);
        blocks.insert(owner.block.data());
    }
    // The first ten go and ten come, many times over: the ring wraps round its array.
    for (int round = 0; round < 23; ++round) {
        ring.erase(ring.begin(), ring.begin() + 10);
        for (int i = 0; i < 10; ++i) {
            ring.emplace_back(Size + round * 10 + i);
        }
        for (const Owner& owner : ring) {
            ASSERT_EQ(slots.count(&owner), 1u) << "round " << round;
            ASSERT_EQ(blocks.count(owner.block.data()), 1u) << "round " << round;
        }
    }
    EXPECT_EQ(ring.front().id, Size + 22 * 10 - 40);
}

// A new game holds nothing of the last one's crowd: clearing lets go of every object the ring
// kept, and the ring works as new afterwards.
TEST(SlotRing, ClearingLetsGoOfEveryObject) {
    SlotRing<Owner> ring;
    for (int id = 0; id < 30; ++id) {
        ring.emplace_back(id);
    }
    ring.erase(ring.begin(), ring.begin() + 20);
    ASSERT_EQ(Owner::alive, 30) << "removed elements stay for reuse";
    ring.clear();
    EXPECT_EQ(Owner::alive, 0);
    ring.emplace_back(99);
    EXPECT_EQ(idsOf(ring), std::vector<int>{99});
}
