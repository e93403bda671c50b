/*
 * Computes coefficients in setCutoff and applies them sample by sample in process, which carries
 * band and low between calls. Until setCutoff is called, the default coefficients give silence.
 */
#include "LowPassFilter.hpp"

#include "SynthMath.hpp"

#include <algorithm>

namespace sfx {
namespace {
// Keep the cutoff below the Nyquist frequency and the resonance finite.
constexpr double MaxCutoffFraction = 0.45;
constexpr double MinCutoffHz = 10.0;
constexpr double MinResonance = 0.1;
} // namespace

void LowPassFilter::setCutoff(double cutoffHz, double resonance, double sampleRate) {
    const double cutoff = std::clamp(cutoffHz, MinCutoffHz, sampleRate * MaxCutoffFraction);
    const double halfTurns = cutoff / (2.0 * sampleRate);
    const double g = sineTurns(halfTurns) / cosineTurns(halfTurns);
    // More resonance means less damping; the floor of 0.1 caps k at 10.
    const double k = 1.0 / std::max(resonance, MinResonance);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

double LowPassFilter::process(double input) {
    const double v3 = input - low;
    const double v1 = a1 * band + a2 * v3;
    const double v2 = low + a2 * band + a3 * v3;
    // Both outputs are computed from the old state before either half of it is replaced.
    band = 2.0 * v1 - band;
    low = 2.0 * v2 - low;
    return v2;
}

} // namespace sfx
