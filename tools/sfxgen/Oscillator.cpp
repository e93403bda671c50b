/*
 * Turns a running phase in [0, 1) into samples of the chosen waveform. Each call shapes the
 * current phase and only then advances it, so the first sample is taken at phase zero.
 */
#include "Oscillator.hpp"

#include "SynthMath.hpp"

#include <cmath>

namespace sfx {
namespace {
constexpr int NoiseStepsPerPeriod = 32;
} // namespace

Oscillator::Oscillator(Waveform wave, std::uint32_t seed) : wave(wave), noise(seed) {}

double Oscillator::next(double frequencyHz, double duty, double sampleRate) {
    const double value = shape(duty);
    phase += frequencyHz / sampleRate;
    // Keeps only the fraction, so 1.3 becomes 0.3, even when one step spans several periods.
    phase -= std::floor(phase);
    return value;
}

double Oscillator::shape(double duty) {
    switch (wave) {
    case Waveform::Square:
        return phase < duty ? 1.0 : -1.0;
    case Waveform::Saw:
        return 1.0 - 2.0 * phase;
    case Waveform::Sine:
        return sineTurns(phase);
    case Waveform::Triangle:
        return 4.0 * std::fabs(phase - 0.5) - 1.0;
    case Waveform::Noise: {
        // Phase 0.5 falls in step 16. A new value is drawn only when the step changes, and the
        // initial -1 forces a draw on the first call.
        const int step = static_cast<int>(phase * NoiseStepsPerPeriod);
        if (step != noiseStep) {
            noiseStep = step;
            heldNoise = noise.next();
        }
        return heldNoise;
    }
    }
    return 0.0;
}

} // namespace sfx
