#pragma once

namespace sfx {

// A one-pole high-pass just below hearing: it removes the offset that narrow pulses leave,
// which would waste headroom and click when a sound starts or stops.
class DcBlocker {
public:
    explicit DcBlocker(double sampleRate);

    double process(double input);

private:
    double pole;
    double lastInput = 0.0;
    double lastOutput = 0.0;
};

} // namespace sfx
