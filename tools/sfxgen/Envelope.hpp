#pragma once

namespace sfx {

// Attack, sustain and decay: a linear rise, a held level that starts with an optional punch,
// and a fall whose curve gets steeper at the start as the shape grows.
class Envelope {
public:
    Envelope(double attackSeconds, double sustainSeconds, double decaySeconds, double punch,
             int decayShape);

    double level(double seconds) const;
    double lengthSeconds() const;

private:
    double attack;
    double sustain;
    double decay;
    double punch;
    int shape;
};

} // namespace sfx
