/*
 * Summarises samples of timings. The median and percentile take their vector by value because they
 * sort it, which leaves the caller's order alone; the others only read theirs.
 */
#include "Statistics.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace stats {
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    // For 1, 2, 3, 4 half is 2, so the middle pair 2 and 3 gives 2.5.
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(share * static_cast<double>(values.size()));
    // Ranks count from 1: 150 values at 0.99 give rank 149, index 148. A share of 0 gives rank 0,
    // where subtracting 1 would wrap the unsigned index.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

double mean(const std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double smallest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}
} // namespace stats
