#pragma once

#include <vector>

// Order statistics of a sample of timings; an empty sample gives 0.
namespace stats {
double median(std::vector<double> values);
// Nearest-rank percentile, `share` in 0..1 (0.99 for the 99th).
double percentile(std::vector<double> values, double share);
double mean(const std::vector<double>& values);
double smallest(const std::vector<double>& values);
double largest(const std::vector<double>& values);
} // namespace stats
