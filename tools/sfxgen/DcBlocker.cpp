/*
 * Passes changes in the input and lets a constant level decay towards zero, one sample per call.
 */
#include "DcBlocker.hpp"

#include "SynthMath.hpp"

namespace sfx {
namespace {
constexpr double CornerHz = 20.0;
} // namespace

DcBlocker::DcBlocker(double sampleRate) : pole(1.0 - 2.0 * Pi * CornerHz / sampleRate) {}

double DcBlocker::process(double input) {
    // Needs the previous input, so lastInput is updated only afterwards.
    lastOutput = input - lastInput + pole * lastOutput;
    lastInput = input;
    return lastOutput;
}

} // namespace sfx
