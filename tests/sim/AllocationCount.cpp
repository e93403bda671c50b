// The replaced global allocation functions of the simulation program: each counts and passes the
// memory on to malloc and free (which the sanitizer build's own allocator keeps watching). The
// over-aligned forms stay the library's: they neither come here nor count, and nothing in the
// game asks for them.
#include "sim/AllocationCount.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> liveAllocations{0};
std::atomic<long> liveBytes{0};

// The size the allocator gave the block, known again when it is freed (operator delete is not
// always told the size).
long blockSize(void* memory) {
    return static_cast<long>(malloc_usable_size(memory));
}

void* allocate(std::size_t size) {
    // malloc(0) may return null; operator new must return a unique pointer.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory != nullptr) {
        ++liveAllocations;
        liveBytes += blockSize(memory);
    }
    return memory;
}

void release(void* memory) noexcept {
    if (memory != nullptr) {
        --liveAllocations;
        liveBytes -= blockSize(memory);
        std::free(memory);
    }
}

void* allocateOrThrow(std::size_t size) {
    if (void* memory = allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

long AllocationCount::live() {
    return liveAllocations.load();
}

long AllocationCount::liveBytes() {
    return ::liveBytes.load();
}

void* operator new(std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void operator delete(void* memory) noexcept {
    release(memory);
}
void operator delete[](void* memory) noexcept {
    release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    release(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    release(memory);
}
