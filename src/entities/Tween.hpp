#pragma once

// Easing curves, by code.
namespace EaseKind {
constexpr int Linear = 0;
constexpr int QuadIn = 1;
constexpr int QuadOut = 2;
constexpr int QuadInOut = 3;
constexpr int ExpoIn = 4;
constexpr int ExpoOut = 5;
constexpr int ExpoInOut = 6;
constexpr int BackIn = 7;
constexpr int BackOut = 8;
constexpr int BackInOut = 9;
constexpr int ElasticOut = 10;
constexpr int BounceOut = 11;
constexpr int Count = 12;
} // namespace EaseKind

// One eased value: from `start` by `change` over `duration` steps along the curve `kind`.
struct Tween {
    int kind = EaseKind::Linear;
    float time = 0.f;
    float start = 0.f;
    float change = 0.f;
    float duration = 0.f;

    // Steps time (up to duration), then returns the eased value; -1 for an unknown kind.
    // A tween of no duration is already at its end and returns start + change.
    float advance();
};
