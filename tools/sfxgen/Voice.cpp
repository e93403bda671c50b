#include "Voice.hpp"

#include "SynthMath.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sfx {
namespace {
// Every sample is the mean of several sub-samples, which tames the aliasing of the hard
// square and saw edges and of fast filter sweeps.
constexpr int Oversampling = 8;
constexpr double OversampledRate = static_cast<double>(SampleRate) * Oversampling;

constexpr double MinFrequencyHz = 20.0;
constexpr double MaxFrequencyHz = 20000.0;
constexpr double MinDuty = 0.05;
constexpr double MaxDuty = 0.95;
constexpr double SemitonesPerOctave = 12.0;

// Each oscillator of a stack gets its own noise stream; the white noise yet another.
constexpr std::uint32_t SeedStride = 0x61C88647u;
} // namespace

Voice::Voice(const Preset& preset)
    : preset(preset),
      partials(preset.partials.empty() ? std::vector<Partial>{Partial{}} : preset.partials),
      envelope(preset.attackSeconds, preset.sustainSeconds, preset.decaySeconds, preset.punch,
               preset.decayShape),
      whiteNoise(preset.seed + SeedStride * static_cast<std::uint32_t>(partials.size())),
      dcBlocker(static_cast<double>(SampleRate)) {
    for (std::size_t i = 0; i < partials.size(); ++i) {
        oscillators.emplace_back(preset.wave,
                                 preset.seed + SeedStride * static_cast<std::uint32_t>(i));
    }
}

std::vector<double> Voice::render() {
    const auto count = static_cast<std::size_t>(
        std::floor(envelope.lengthSeconds() * static_cast<double>(SampleRate) + 0.5));
    std::vector<double> samples(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        double sum = 0.0;
        for (int sub = 0; sub < Oversampling; ++sub) {
            const double tick = static_cast<double>(i * Oversampling + sub);
            sum += nextSample(tick / OversampledRate);
        }
        samples[i] = dcBlocker.process(sum / Oversampling);
    }
    return samples;
}

double Voice::nextSample(double seconds) {
    double value = toneAt(frequencyAt(seconds), dutyAt(seconds), seconds);
    if (preset.noiseMix > 0.0) {
        value = value * (1.0 - preset.noiseMix) + whiteNoise.next() * preset.noiseMix;
    }
    if (preset.cutoffHz > 0.0) {
        filter.setCutoff(cutoffAt(seconds), preset.resonance, OversampledRate);
        value = filter.process(value);
    }
    return value * envelope.level(seconds) * noteLevelAt(seconds);
}

// Slide (with its acceleration) after its delay, then the arpeggio jumps, then vibrato.
double Voice::frequencyAt(double seconds) const {
    const double slideTime = std::max(seconds - preset.slideDelaySeconds, 0.0);
    const double octaves = preset.slideOctavesPerSecond * slideTime +
                           0.5 * preset.slideAccelOctavesPerSecond2 * slideTime * slideTime +
                           jumpSemitonesAt(seconds) / SemitonesPerOctave;
    const double vibrato = 1.0 + preset.vibratoDepth * sineTurns(preset.vibratoHz * seconds);
    const double frequency = preset.frequencyHz * exp2(octaves) * vibrato;
    return std::clamp(frequency, MinFrequencyHz, MaxFrequencyHz);
}

double Voice::jumpSemitonesAt(double seconds) const {
    double semitones = 0.0;
    for (const PitchJump& jump : preset.jumps) {
        if (seconds >= jump.atSeconds) {
            semitones = jump.semitones;
        }
    }
    return semitones;
}

// Each note fades by noteFade from its jump to the next one (or to the end).
double Voice::noteLevelAt(double seconds) const {
    if (preset.noteFade <= 0.0) {
        return 1.0;
    }
    double noteStart = 0.0;
    double noteEnd = envelope.lengthSeconds();
    for (const PitchJump& jump : preset.jumps) {
        if (jump.atSeconds <= seconds) {
            noteStart = std::max(noteStart, jump.atSeconds);
        } else {
            noteEnd = std::min(noteEnd, jump.atSeconds);
        }
    }
    const double span = noteEnd - noteStart;
    if (span <= 0.0) {
        return 1.0;
    }
    return 1.0 - preset.noteFade * (seconds - noteStart) / span;
}

double Voice::dutyAt(double seconds) const {
    return std::clamp(preset.duty + preset.dutySweepPerSecond * seconds, MinDuty, MaxDuty);
}

// The cutoff moves in octaves: from its start up to the peak, then on to its end value.
double Voice::cutoffAt(double seconds) const {
    const double progress = seconds / envelope.lengthSeconds();
    const double peakAt = std::clamp(preset.cutoffPeakAt, 0.0, 1.0);
    double octaves = preset.cutoffEndOctaves;
    if (progress < peakAt) {
        octaves = preset.cutoffPeakOctaves * progress / peakAt;
    } else if (peakAt < 1.0) {
        const double along = (progress - peakAt) / (1.0 - peakAt);
        octaves =
            preset.cutoffPeakOctaves + (preset.cutoffEndOctaves - preset.cutoffPeakOctaves) * along;
    }
    return preset.cutoffHz * exp2(octaves);
}

// The stack of partials; higher ones die away faster, as on a struck bell.
double Voice::toneAt(double frequencyHz, double duty, double seconds) {
    double value = 0.0;
    for (std::size_t i = 0; i < oscillators.size(); ++i) {
        const Partial& partial = partials[i];
        const double damping =
            exp2(-preset.partialDamping * std::max(partial.ratio - 1.0, 0.0) * seconds);
        const double frequency = std::min(frequencyHz * partial.ratio, MaxFrequencyHz);
        value += partial.gain * damping * oscillators[i].next(frequency, duty, OversampledRate);
    }
    return value;
}

} // namespace sfx
