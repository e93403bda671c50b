#pragma once

#include "DcBlocker.hpp"
#include "Envelope.hpp"
#include "LowPassFilter.hpp"
#include "NoiseSource.hpp"
#include "Oscillator.hpp"
#include "Preset.hpp"

#include <vector>

namespace sfx {

constexpr unsigned SampleRate = 44100;

// Plays one preset from start to end: pitch path, oscillators, noise, filter and envelope.
class Voice {
public:
    explicit Voice(const Preset& preset);

    // The whole effect at SampleRate, before scaling to its final loudness.
    std::vector<double> render();

private:
    double nextSample(double seconds);
    double frequencyAt(double seconds) const;
    double jumpSemitonesAt(double seconds) const;
    double noteLevelAt(double seconds) const;
    double dutyAt(double seconds) const;
    double cutoffAt(double seconds) const;
    double toneAt(double frequencyHz, double duty, double seconds);

    const Preset& preset;
    std::vector<Partial> partials;
    Envelope envelope;
    std::vector<Oscillator> oscillators;
    NoiseSource whiteNoise;
    LowPassFilter filter;
    DcBlocker dcBlocker;
};

} // namespace sfx
