#pragma once

#include <cstdint>

namespace sfx {

// A seeded xorshift32 generator: the same seed gives the same noise on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    // Next value, uniform in [-1, 1].
    double next();

private:
    std::uint32_t state;
};

} // namespace sfx
