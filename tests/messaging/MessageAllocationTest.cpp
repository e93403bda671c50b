#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "messaging/Receiver.hpp"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>

// Counts every allocation of this test program, so a test can see what building a message costs.
namespace {
std::size_t allocations = 0;
// The size the last array allocation asked for: a message parameter's block.
std::size_t lastArrayBytes = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// The array forms too: a sanitizer's runtime brings its own, which would not count.
void* operator new[](std::size_t size) {
    lastArrayBytes = size;
    return operator new(size);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {
TEST(MessageCost, OnlyTheParametersAllocate) {
    // Long names on purpose: a copy of either into a std::string would allocate.
    const sf::Event event{};
    const std::size_t before = allocations;
    std::size_t afterConstruction = 0;
    bool stored = false;
    {
        Message message(msg::CreateDeathParticles);
        afterConstruction = allocations;
        message.setParam(param::Event, event);
        message.setParam(param::Event, event);
        stored =
            message.getParam<sf::Event>(param::Event) != nullptr && message.hasParam(param::Event);
    }
    const std::size_t total = allocations - before;
    EXPECT_TRUE(stored);
    EXPECT_EQ(afterConstruction, before) << "a message without parameters allocates nothing";
    // One map node and one block, then a second block replacing the first.
    EXPECT_EQ(total, 3u);
}

template <std::size_t Size> struct Bytes { unsigned char bytes[Size]; };

template <std::size_t Size> std::size_t blockBytesFor() {
    Message message("m");
    message.setParam("value", Bytes<Size>{});
    return lastArrayBytes;
}

TEST(MessageCost, AParameterTakesItsSizeRoundedUpToWholeAlignmentUnits) {
    constexpr std::size_t Unit = sizeof(std::max_align_t);
    EXPECT_EQ(blockBytesFor<1>(), Unit);
    EXPECT_EQ(blockBytesFor<Unit>(), Unit);
    EXPECT_EQ(blockBytesFor<Unit + 1>(), 2 * Unit);
}

// A receiver that holds nothing, so that only the bus can allocate.
class Quiet : public Receiver {
public:
    bool receive(Message&) override { return false; }
};

// Destroys the other receiver in the middle of every dispatch, as a screen replaced while the
// bus is sending does.
class Evictor : public Receiver {
public:
    explicit Evictor(std::optional<Quiet>& victim) : victim(victim) {}
    bool receive(Message&) override {
        victim.reset();
        return false;
    }

private:
    std::optional<Quiet>& victim;
};

TEST(MessageCost, ReceiversThatComeAndGoLeaveNoPlaceBehind) {
    constexpr int Cycles = 4096;
    // A deque chunk holds dozens of places: a bus that kept one per departed receiver would
    // allocate about Cycles / 64 chunks, one that keeps none allocates nothing once warm.
    constexpr std::size_t MostAllocations = 8;
    MessageBus bus;
    std::optional<Quiet> visitor;
    Evictor evictor(visitor);
    bus.addReceiver(&evictor);
    Message message("m");
    const auto cycle = [&] {
        visitor.emplace();
        bus.addReceiver(&*visitor);
        bus.send(message);
    };
    cycle();
    const std::size_t before = allocations;
    for (int i = 0; i < Cycles; ++i) {
        cycle();
    }
    EXPECT_LE(allocations - before, MostAllocations);
    EXPECT_EQ(bus.receiverCount(), 1u);
}
} // namespace
