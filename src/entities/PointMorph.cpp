#include "entities/PointMorph.hpp"

namespace {
constexpr int FewestPoints = 3;
constexpr int MostPoints = 8;
} // namespace

int PointMorph::step() {
    if (morphTimer < morphInterval) {
        ++morphTimer;
        return pointCount;
    }
    morphTimer = 0;
    // The step that reaches an end only turns the direction, so both ends last twice as long.
    if (growing) {
        if (pointCount < MostPoints) {
            ++pointCount;
        } else {
            growing = false;
        }
    } else {
        if (pointCount > FewestPoints) {
            --pointCount;
        } else {
            growing = true; // equivalent: any true value does -- mull-ignore: cxx_assign_const
        }
    }
    return pointCount;
}
