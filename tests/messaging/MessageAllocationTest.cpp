#include "messaging/Message.hpp"
#include "messaging/Names.hpp"

#include <SFML/Window/Event.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// Counts every allocation of this test program, so a test can see what building a message costs.
namespace {
std::size_t allocations = 0;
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
} // namespace
