#include "SynthMath.hpp"

#include <cmath>

namespace sfx {
namespace {
// Terms of the Taylor series: enough for an error far below one 16-bit step.
constexpr int SineTerms = 9;
constexpr int Exp2Terms = 14;
constexpr double Ln2 = 0.69314718055994530942;
constexpr double ExponentLimit = 2000.0;

// Taylor series of sin(x) for |x| <= pi / 2.
double sineSeries(double x) {
    const double square = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < SineTerms; ++n) {
        term *= -square / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Taylor series of 2^f for 0 <= f < 1.
double exp2Fraction(double fraction) {
    const double x = fraction * Ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n < Exp2Terms; ++n) {
        term *= x / static_cast<double>(n);
        sum += term;
    }
    return sum;
}
} // namespace

double sineTurns(double turns) {
    // Fold into [-0.25, 0.25] turns, where the series converges fast; floor is exact.
    double folded = turns - std::floor(turns);
    if (folded > 0.5) {
        folded -= 1.0;
    }
    if (folded > 0.25) {
        folded = 0.5 - folded;
    } else if (folded < -0.25) {
        folded = -0.5 - folded;
    }
    return sineSeries(folded * 2.0 * Pi);
}

double cosineTurns(double turns) {
    return sineTurns(turns + 0.25);
}

double exp2(double power) {
    // Keep the exponent well inside int range; beyond it the result is 0 or infinite anyway.
    const double clamped = std::fmin(std::fmax(power, -ExponentLimit), ExponentLimit);
    const double whole = std::floor(clamped);
    // ldexp scales by a power of two exactly.
    return std::ldexp(exp2Fraction(clamped - whole), static_cast<int>(whole));
}

} // namespace sfx
