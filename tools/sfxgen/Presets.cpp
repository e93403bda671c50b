#include "Presets.hpp"

namespace sfx {
namespace {

// Menu focus move: a short, bright blip.
Preset beep() {
    Preset p;
    p.name = "beep";
    p.seed = 0x0B1E0001u;
    p.wave = Waveform::Square;
    p.frequencyHz = 987.77;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.02;
    p.decaySeconds = 0.04;
    p.decayShape = 2;
    p.cutoffHz = 6000.0;
    p.peak = 0.35;
    return p;
}

// Option value step: lower and thinner than the focus blip, nudged upwards.
Preset beep2() {
    Preset p;
    p.name = "beep2";
    p.seed = 0x0B1E0002u;
    p.wave = Waveform::Square;
    p.frequencyHz = 739.99;
    p.duty = 0.25;
    p.slideOctavesPerSecond = 1.0;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.015;
    p.decaySeconds = 0.035;
    p.decayShape = 2;
    p.cutoffHz = 5000.0;
    p.peak = 0.35;
    return p;
}

// Activation: two rising notes, a fifth apart, that say "yes".
Preset beep3() {
    Preset p;
    p.name = "beep3";
    p.seed = 0x0B1E0003u;
    p.wave = Waveform::Square;
    p.frequencyHz = 659.25;
    p.jumps = {{0.06, 7.0}};
    p.noteFade = 0.3;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.09;
    p.decaySeconds = 0.08;
    p.decayShape = 2;
    p.cutoffHz = 6000.0;
    p.peak = 0.4;
    return p;
}

// Enemy destroyed: a burst of noise that darkens and sinks as it dies away.
Preset boom() {
    Preset p;
    p.name = "boom";
    p.seed = 0xB00A0001u;
    p.wave = Waveform::Noise;
    p.frequencyHz = 260.0;
    p.slideOctavesPerSecond = -2.0;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.05;
    p.punch = 0.6;
    p.decaySeconds = 0.45;
    p.decayShape = 2;
    p.cutoffHz = 4000.0;
    p.resonance = 0.9;
    p.cutoffPeakAt = 0.0;
    p.cutoffEndOctaves = -3.0;
    p.peak = 0.7;
    return p;
}

// A charging circle slams into the wall: a heavy low thud with a knock on top.
Preset circleWall() {
    Preset p;
    p.name = "circlewall";
    p.seed = 0xC1C1E001u;
    p.wave = Waveform::Triangle;
    p.frequencyHz = 150.0;
    p.partials = {{1.0, 1.0}, {2.0, 0.35}};
    p.partialDamping = 8.0;
    p.noiseMix = 0.2;
    p.slideOctavesPerSecond = -4.0;
    p.slideAccelOctavesPerSecond2 = 6.0;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.03;
    p.punch = 0.5;
    p.decaySeconds = 0.3;
    p.decayShape = 2;
    p.cutoffHz = 1200.0;
    p.resonance = 1.2;
    p.cutoffPeakAt = 0.0;
    p.cutoffEndOctaves = -2.0;
    p.peak = 0.7;
    return p;
}

// A small bell: a sine with its overtones, which fade before the fundamental does.
Preset ding() {
    Preset p;
    p.name = "ding";
    p.seed = 0xD1D60001u;
    p.wave = Waveform::Sine;
    p.frequencyHz = 1318.51;
    p.partials = {{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.25}, {4.2, 0.2}, {5.4, 0.12}};
    p.partialDamping = 1.5;
    p.attackSeconds = 0.002;
    p.decaySeconds = 1.2;
    p.decayShape = 3;
    p.peak = 0.6;
    return p;
}

// Game over: a falling minor phrase whose last, long note sags and wavers.
Preset gameOver() {
    Preset p;
    p.name = "gameover";
    p.seed = 0x6A3E0001u;
    p.wave = Waveform::Square;
    p.frequencyHz = 440.0;
    p.jumps = {{0.25, -3.0}, {0.5, -7.0}, {0.75, -12.0}};
    p.noteFade = 0.35;
    p.slideDelaySeconds = 1.0;
    p.slideOctavesPerSecond = -0.6;
    p.vibratoDepth = 0.012;
    p.vibratoHz = 6.0;
    p.attackSeconds = 0.005;
    p.sustainSeconds = 0.9;
    p.decaySeconds = 0.6;
    p.cutoffHz = 2500.0;
    p.peak = 0.45;
    return p;
}

// A bullet strikes an enemy: a very short tick.
Preset hit() {
    Preset p;
    p.name = "hit";
    p.seed = 0x41170001u;
    p.wave = Waveform::Square;
    p.frequencyHz = 1800.0;
    p.slideOctavesPerSecond = -8.0;
    p.noiseMix = 0.5;
    p.attackSeconds = 0.0005;
    p.sustainSeconds = 0.005;
    p.decaySeconds = 0.025;
    p.decayShape = 2;
    p.cutoffHz = 9000.0;
    p.peak = 0.4;
    return p;
}

// First credits swoosh: filtered noise that opens quickly and closes again.
Preset intro1() {
    Preset p;
    p.name = "intro1";
    p.seed = 0x1A720001u;
    p.wave = Waveform::Noise;
    p.frequencyHz = 10000.0;
    p.attackSeconds = 0.35;
    p.sustainSeconds = 0.1;
    p.decaySeconds = 0.55;
    p.decayShape = 2;
    p.cutoffHz = 400.0;
    p.resonance = 4.0;
    p.cutoffPeakOctaves = 4.0;
    p.cutoffPeakAt = 0.4;
    p.cutoffEndOctaves = 0.5;
    p.peak = 0.7;
    return p;
}

// Second credits swoosh: deeper, opening slower and higher.
Preset intro() {
    Preset p;
    p.name = "intro";
    p.seed = 0x1A720002u;
    p.wave = Waveform::Noise;
    p.frequencyHz = 10000.0;
    p.attackSeconds = 0.5;
    p.sustainSeconds = 0.1;
    p.decaySeconds = 0.45;
    p.decayShape = 2;
    p.cutoffHz = 250.0;
    p.resonance = 3.0;
    p.cutoffPeakOctaves = 4.8;
    p.cutoffPeakAt = 0.55;
    p.cutoffEndOctaves = 1.0;
    p.peak = 0.7;
    return p;
}

// The ship is hurt: a rough, sagging buzz.
Preset ouch() {
    Preset p;
    p.name = "ouch";
    p.seed = 0x0C410001u;
    p.wave = Waveform::Saw;
    p.frequencyHz = 180.0;
    p.slideOctavesPerSecond = -1.5;
    p.vibratoDepth = 0.06;
    p.vibratoHz = 25.0;
    p.noiseMix = 0.1;
    p.attackSeconds = 0.002;
    p.sustainSeconds = 0.08;
    p.punch = 0.4;
    p.decaySeconds = 0.2;
    p.cutoffHz = 2200.0;
    p.resonance = 1.5;
    p.peak = 0.6;
    return p;
}

// The ship's shot. It must end within 100 ms: a sound playing is not restarted, and the
// fastest form fires every 100 ms.
Preset pew2() {
    Preset p;
    p.name = "pew2";
    p.seed = 0x9E320001u;
    p.wave = Waveform::Square;
    p.frequencyHz = 1900.0;
    p.duty = 0.25;
    p.dutySweepPerSecond = 2.0;
    p.slideOctavesPerSecond = -18.0;
    p.attackSeconds = 0.001;
    p.sustainSeconds = 0.02;
    p.decaySeconds = 0.06;
    p.decayShape = 2;
    p.cutoffHz = 8000.0;
    p.peak = 0.35;
    return p;
}

// The ship changes form: a shimmering rise that leaps up a fifth, then an octave.
Preset shift2() {
    Preset p;
    p.name = "shift2";
    p.seed = 0x5A1F0001u;
    p.wave = Waveform::Square;
    p.frequencyHz = 392.0;
    p.partials = {{1.0, 1.0}, {2.01, 0.35}};
    p.duty = 0.5;
    p.dutySweepPerSecond = -0.8;
    p.slideOctavesPerSecond = 2.5;
    p.jumps = {{0.1, 7.0}, {0.2, 12.0}};
    p.vibratoDepth = 0.03;
    p.vibratoHz = 18.0;
    p.attackSeconds = 0.01;
    p.sustainSeconds = 0.2;
    p.decaySeconds = 0.25;
    p.cutoffHz = 7000.0;
    p.peak = 0.45;
    return p;
}

} // namespace

std::vector<Preset> gamePresets() {
    return {beep(), beep2(),  beep3(), boom(), circleWall(), ding(),  gameOver(),
            hit(),  intro1(), intro(), ouch(), pew2(),       shift2()};
}

} // namespace sfx
