#include "NoiseSource.hpp"

namespace sfx {
namespace {
// xorshift32 never leaves the all-zero state, so a zero seed is replaced.
constexpr std::uint32_t FallbackSeed = 0x9E3779B9u;
constexpr double HalfRange = 2147483648.0;
} // namespace

NoiseSource::NoiseSource(std::uint32_t seed) : state(seed != 0 ? seed : FallbackSeed) {}

double NoiseSource::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / HalfRange - 1.0;
}

} // namespace sfx
