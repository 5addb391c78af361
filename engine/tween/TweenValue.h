#pragma once

#include <concepts>

#include "engine/math/Math.h"

namespace engine {

// The value types a tween can drive through a getter and a setter.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace detail {

// Color has no arithmetic operators in core, so the tween layer spells out the few it needs.
inline float Add(float a, float b) { return a + b; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Sub(float a, float b) { return a - b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

inline float Scale(float a, float s) { return a * s; }
inline Vector2 Scale(Vector2 a, float s) { return a * s; }
inline Vector3 Scale(Vector3 a, float s) { return a * s; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Interpolates with the ends returned as they are, so a finished tween holds its end value bit for bit.
template <TweenValue T>
T ExactLerp(T from, T to, float t) {
    if (t == 1.0f) return to;
    if (t == 0.0f) return from;
    return Lerp(from, to, t);
}

}  // namespace detail
}  // namespace engine
