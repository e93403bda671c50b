/*
 * Turns a time since the sound's start into a gain, taking off the length of each finished phase
 * before trying the next.
 */
#include "Envelope.hpp"

#include <algorithm>

namespace sfx {

Envelope::Envelope(double attackSeconds, double sustainSeconds, double decaySeconds, double punch,
                   int decayShape)
    : attack(std::max(attackSeconds, 0.0)), sustain(std::max(sustainSeconds, 0.0)),
      decay(std::max(decaySeconds, 0.0)), punch(punch), shape(std::max(decayShape, 1)) {}

double Envelope::level(double seconds) const {
    if (seconds < 0.0) {
        return 0.0;
    }
    // The strict comparison skips a phase of zero length, so the division never sees zero.
    if (seconds < attack) {
        return seconds / attack;
    }
    seconds -= attack;
    if (seconds < sustain) {
        // With a punch of 0.5 the level starts at 1.5 and falls to 1 as the sustain ends.
        return 1.0 + punch * (1.0 - seconds / sustain);
    }
    seconds -= sustain;
    if (seconds < decay) {
        const double remaining = 1.0 - seconds / decay;
        double level = 1.0;
        // Halfway through the decay, shape 1 gives 0.5 and shape 2 gives 0.25.
        for (int i = 0; i < shape; ++i) {
            level *= remaining;
        }
        return level;
    }
    return 0.0;
}

double Envelope::lengthSeconds() const {
    return attack + sustain + decay;
}

} // namespace sfx
