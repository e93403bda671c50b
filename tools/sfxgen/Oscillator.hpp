#pragma once

#include "NoiseSource.hpp"
#include "Preset.hpp"

namespace sfx {

// A phase-accumulating oscillator; noise is held for a thirty-second of a period, so its
// frequency sets how bright or rumbling it sounds.
class Oscillator {
public:
    Oscillator(Waveform wave, std::uint32_t seed);

    // Next sample in [-1, 1] at the given frequency and sample rate.
    double next(double frequencyHz, double duty, double sampleRate);

private:
    double shape(double duty);

    Waveform wave;
    NoiseSource noise;
    double phase = 0.0;
    double heldNoise = 0.0;
    int noiseStep = -1;
};

} // namespace sfx
