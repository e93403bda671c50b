#pragma once

#include <cstdlib>
#include <vector>

// The values rand() gives after srand(seed), so a test can tell which draw fed which field
// and how many draws a constructor took.
inline std::vector<int> drawsAfterSeed(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(std::rand());
    }
    std::srand(seed);
    return draws;
}
