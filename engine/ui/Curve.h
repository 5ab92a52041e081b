#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// How a curve leaves and enters a key: Linear keys make straight segments; a Smooth key takes the
// slope between its neighbours (flat at the first and last key), so the curve eases through it.
enum class KeyMode { Linear, Smooth };

struct CurveKey {
    float time = 0;
    float value = 0;
    KeyMode mode = KeyMode::Smooth;
};

// A keyframed function of one variable, the authored mapping of transition effects. Outside its keys
// it holds the first or last value; without keys it is 0.
class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<CurveKey> keys);

    static Curve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Curve Constant(float value);

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
    void AddKey(CurveKey key);
    const std::vector<CurveKey>& Keys() const { return keys_; }

    float Evaluate(float time) const;

private:
    float OutSlope(std::size_t i) const;
    float InSlope(std::size_t i) const;
    float SmoothSlope(std::size_t i) const;
    float SegmentSlope(std::size_t from) const;

    std::vector<CurveKey> keys_;
};

} // namespace engine
