#pragma once

#include <cmath>

namespace tintwell {

// Rounding as std::floor, std::ceil, std::lround and std::round give it, without the library calls
// those are on the baseline target: the brush kernel rounds at every stamp and row. Floor and ceiling
// take values well inside the int range.
inline int FloorToInt(float v) {
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
}

inline int CeilToInt(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v);
}

// To the nearest whole number, halves away from zero; outside about ±1e9 (and NaN) as std::lround.
inline int RoundToInt(float v) {
    if (!(std::fabs(v) < 1e9f))
        return static_cast<int>(std::lround(v));
    // The fraction left by truncating is exact.
    const int i = static_cast<int>(v);
    const float fraction = v - static_cast<float>(i);
    return i + (fraction >= 0.5f) - (fraction <= -0.5f);
}

// std::round, for values where RoundToInt is exact.
inline float RoundHalfAway(float v) {
    return std::fabs(v) < 1e9f ? static_cast<float>(RoundToInt(v)) : std::round(v);
}

} // namespace tintwell
