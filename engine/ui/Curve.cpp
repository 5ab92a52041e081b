/*
 * Stores keys sorted by time and interpolates between them. Evaluate finds the two keys around a
 * time and blends their values with a cubic, taking the slope at each end from OutSlope and
 * InSlope. AddKey keeps times distinct and ordered, which the binary searches and the slope
 * divisions depend on.
 */
#include "engine/ui/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::initializer_list<CurveKey> keys) {
    for (const CurveKey& key : keys)
        AddKey(key);
}

// Equal start and end times leave one key, the second, so the curve is then constant.
Curve Curve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Curve{{timeStart, valueStart, KeyMode::Linear}, {timeEnd, valueEnd, KeyMode::Linear}};
}

Curve Curve::Constant(float value) {
    return Curve{{0, value, KeyMode::Linear}};
}

void Curve::AddKey(CurveKey key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const CurveKey& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
}

float Curve::SegmentSlope(std::size_t from) const {
    const CurveKey& a = keys_[from];
    const CurveKey& b = keys_[from + 1];
    return (b.value - a.value) / (b.time - a.time);
}

float Curve::SmoothSlope(std::size_t i) const {
    if (i == 0 || i + 1 == keys_.size())
        return 0;
    const CurveKey& before = keys_[i - 1];
    const CurveKey& after = keys_[i + 1];
    return (after.value - before.value) / (after.time - before.time);
}

float Curve::OutSlope(std::size_t i) const {
    return keys_[i].mode == KeyMode::Linear ? SegmentSlope(i) : SmoothSlope(i);
}

// A Linear key looks back to the segment before it, so it must not be asked at index 0; Evaluate
// passes i + 1.
float Curve::InSlope(std::size_t i) const {
    return keys_[i].mode == KeyMode::Linear ? SegmentSlope(i - 1) : SmoothSlope(i);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    // The two end checks also cover a single key, and guarantee that a key lies on each side of
    // the time below.
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const CurveKey& k) { return t < k.time; });
    std::size_t i = static_cast<std::size_t>(upper - keys_.begin()) - 1;
    const CurveKey& a = keys_[i];
    const CurveKey& b = keys_[i + 1];
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    // Cubic Hermite between the two keys with the slopes each key's mode gives.
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time, so span converts them to the 0 to 1 range of s. Smooth keys (0,
    // 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and the value 1.5625; Linear keys
    // give 2.5.
    return h00 * a.value + h10 * span * OutSlope(i) + h01 * b.value + h11 * span * InSlope(i + 1);
}

} // namespace engine
