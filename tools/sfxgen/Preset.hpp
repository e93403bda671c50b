#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

enum class Waveform { Square, Saw, Sine, Triangle, Noise };

// One more tone stacked on the oscillator, at a multiple of its frequency.
struct Partial {
    double ratio = 1.0;
    double gain = 1.0;
};

// From this time on the pitch stands this many semitones away from the slide's pitch.
struct PitchJump {
    double atSeconds = 0.0;
    double semitones = 0.0;
};

// Everything that makes one effect; one preset becomes one WAV file.
struct Preset {
    std::string name;
    std::uint32_t seed = 1;

    // Oscillator.
    Waveform wave = Waveform::Square;
    double frequencyHz = 440.0;
    double duty = 0.5;
    double dutySweepPerSecond = 0.0;
    // Empty: the fundamental alone.
    std::vector<Partial> partials;
    // Partials above the fundamental fade by this many halvings per second per unit of ratio.
    double partialDamping = 0.0;
    double noiseMix = 0.0;

    // Pitch movement.
    double slideDelaySeconds = 0.0;
    double slideOctavesPerSecond = 0.0;
    double slideAccelOctavesPerSecond2 = 0.0;
    std::vector<PitchJump> jumps;
    // Fraction of the level each note loses before the next jump, to separate the notes.
    double noteFade = 0.0;
    double vibratoDepth = 0.0;
    double vibratoHz = 0.0;

    // Volume envelope.
    double attackSeconds = 0.001;
    double sustainSeconds = 0.0;
    double decaySeconds = 0.1;
    double punch = 0.0;
    int decayShape = 1;

    // Resonant low-pass; a cutoff of 0 leaves the sound unfiltered.
    double cutoffHz = 0.0;
    double resonance = 0.707;
    double cutoffPeakOctaves = 0.0;
    double cutoffPeakAt = 0.5;
    double cutoffEndOctaves = 0.0;

    // Loudest sample of the finished effect, as a fraction of full scale.
    double peak = 0.6;
};

} // namespace sfx
