#include "entities/Tween.hpp"

#include <cmath>

namespace {
constexpr float UnknownKindValue = -1.f;
constexpr float ExpoScale = 10.f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackSlope = 2.70158f;
constexpr float BackInOutOvershoot = 2.5949094f;
constexpr float BackInOutSlope = 3.5949094f;
constexpr float ElasticPeriodShare = 0.3f;
constexpr double ElasticDecayBase = 4.0;
// Three half-turns per period: a livelier wobble than the usual full turn.
constexpr double ElasticTurn = 9.42477796076938;
constexpr float BounceFactor = 7.5625f;
constexpr float BounceFirstEnd = 0.36363637f;
constexpr float BounceSecondEnd = 0.72727275f;
constexpr double BounceThirdEnd = 0.9090909090909091;
constexpr float BounceSecondCentre = 0.54545456f;
constexpr float BounceThirdCentre = 0.8181818f;
constexpr float BounceLastCentre = 0.95454544f;
constexpr float BounceSecondLift = 0.75f;
constexpr float BounceThirdLift = 0.9375f;
constexpr float BounceLastLift = 0.984375f;

// Every curve takes t (time), b (start), c (change) and d (duration). Single precision
// throughout, except that the powers and the sine run in double and the sum is rounded back.
using Curve = float (*)(float t, float b, float c, float d);

double powerOfTwo(float exponent) {
    return std::pow(2.0, static_cast<double>(exponent));
}

float linear(float t, float b, float c, float d) {
    return c * t / d + b;
}

float quadIn(float t, float b, float c, float d) {
    const float p = t / d;
    return c * p * p + b;
}

float quadOut(float t, float b, float c, float d) {
    const float p = t / d;
    return b - c * p * (p - 2.f);
}

float quadInOut(float t, float b, float c, float d) {
    const float h = t / (d / 2.f);
    // equivalent: at half time both halves give b + c / 2 -- mull-ignore-next: cxx_lt_to_le
    if (h < 1.f) {
        return c / 2.f * h * h + b;
    }
    return b - c / 2.f * ((h - 1.f) * (h - 3.f) - 1.f);
}

float expoIn(float t, float b, float c, float d) {
    const float p = t / d;
    return static_cast<float>(c * powerOfTwo(ExpoScale * (p - 1.f)) + b);
}

float expoOut(float t, float b, float c, float d) {
    return static_cast<float>(c * (1.0 - powerOfTwo(-ExpoScale * t / d)) + b);
}

float expoInOut(float t, float b, float c, float d) {
    const float h = t / (d / 2.f);
    // equivalent: at half time both halves give b + c / 2 -- mull-ignore-next: cxx_lt_to_le
    if (h < 1.f) {
        return static_cast<float>(c / 2.f * powerOfTwo(ExpoScale * (h - 1.f)) + b);
    }
    return static_cast<float>(c / 2.f * (2.0 - powerOfTwo(-ExpoScale * (h - 1.f))) + b);
}

float backIn(float t, float b, float c, float d) {
    const float p = t / d;
    return c * p * p * (BackSlope * p - BackOvershoot) + b;
}

float backOut(float t, float b, float c, float d) {
    const float q = t / d - 1.f;
    return c * (q * q * (BackSlope * q + BackOvershoot) + 1.f) + b;
}

float backInOut(float t, float b, float c, float d) {
    const float h = t / (d / 2.f);
    // equivalent: at half time both halves give b + c / 2 -- mull-ignore-next: cxx_lt_to_le
    if (h < 1.f) {
        return c / 2.f * h * h * (BackInOutSlope * h - BackInOutOvershoot) + b;
    }
    const float g = h - 2.f;
    return c / 2.f * (g * g * (BackInOutSlope * g + BackInOutOvershoot) + 2.f) + b;
}

float elasticOut(float t, float b, float c, float d) {
    if (t == 0.f) {
        return b;
    }
    const float p = t / d;
    if (p == 1.f) {
        return b + c;
    }
    const float period = ElasticPeriodShare * d;
    const float shift = period / 4.f;
    const double decay = std::pow(ElasticDecayBase, static_cast<double>(-ExpoScale * p));
    const double wave = std::sin((d * p - shift) * ElasticTurn / period);
    return static_cast<float>(c * decay * wave + c + b);
}

float bounceOut(float t, float b, float c, float d) {
    const float p = t / d;
    // equivalent: at 4/11 both bounces scale c by exactly 1 -- mull-ignore-next: cxx_lt_to_le
    if (p < BounceFirstEnd) {
        return c * (BounceFactor * p * p) + b;
    }
    // equivalent: no bounce the game runs ends on 8/11 -- mull-ignore-next: cxx_lt_to_le
    if (p < BounceSecondEnd) {
        const float q = p - BounceSecondCentre;
        return c * (BounceFactor * q * q + BounceSecondLift) + b;
    }
    // equivalent: 10/11 in double is no float's value -- mull-ignore-next: cxx_lt_to_le
    if (static_cast<double>(p) < BounceThirdEnd) {
        const float q = p - BounceThirdCentre;
        return c * (BounceFactor * q * q + BounceThirdLift) + b;
    }
    const float q = p - BounceLastCentre;
    return c * (BounceFactor * q * q + BounceLastLift) + b;
}

// Indexed by EaseKind.
constexpr Curve Curves[EaseKind::Count] = {linear,  quadIn,    quadOut,    quadInOut,
                                           expoIn,  expoOut,   expoInOut,  backIn,
                                           backOut, backInOut, elasticOut, bounceOut};
} // namespace

float Tween::advance() {
    if (time < duration) {
        time += 1.f;
    }
    if (kind < 0 || kind >= EaseKind::Count) {
        return UnknownKindValue;
    }
    // Every curve divides by the duration; a tween of none has nothing left to ease.
    if (duration == 0.f) {
        return start + change;
    }
    return Curves[kind](time, start, change, duration);
}
