#pragma once

#include "engine/core/Math.h"

#include <concepts>

namespace engine {

// The property types a tween can animate.
template <class T>
concept TweenValue =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

namespace detail {

// The arithmetic a tween needs: start + change × progress, per component.
template <TweenValue T>
T TweenAdd(T a, T b) {
    if constexpr (std::same_as<T, Color>)
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    else
        return a + b;
}

template <TweenValue T>
T TweenSubtract(T a, T b) {
    if constexpr (std::same_as<T, Color>)
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    else
        return a - b;
}

template <TweenValue T>
T TweenScale(T a, float s) {
    if constexpr (std::same_as<T, Color>)
        return {a.r * s, a.g * s, a.b * s, a.a * s};
    else
        return a * s;
}

} // namespace detail
} // namespace engine
