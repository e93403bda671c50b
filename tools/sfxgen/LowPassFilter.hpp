#pragma once

namespace sfx {

// A resonant two-pole low-pass (trapezoidal state-variable form), stable at any cutoff,
// so the cutoff may sweep every sample.
class LowPassFilter {
public:
    void setCutoff(double cutoffHz, double resonance, double sampleRate);
    double process(double input);

private:
    double a1 = 1.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double band = 0.0;
    double low = 0.0;
};

} // namespace sfx
