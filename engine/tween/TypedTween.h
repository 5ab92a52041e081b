#pragma once

#include "engine/tween/TweenState.h"
#include "engine/tween/TweenValue.h"

#include <cmath>
#include <functional>
#include <utility>

namespace engine::detail {

// A tween of one property of type T, reached through a getter and a setter.
template <TweenValue T>
class TypedTween final : public TweenState {
public:
    TypedTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : TweenState(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Starts from `value`, which the property takes at once.
    void SetFrom(T value) {
        from_ = value;
        hasFrom_ = true;
        setter_(value);
    }
    // Euler angles in degrees: each axis turns the shortest way to the end, never more than 180 degrees.
    void SetShortestRotation() { shortestRotation_ = true; }

private:
    void Startup() override {
        start_ = hasFrom_ ? from_ : getter_();
        T end = relative ? TweenAdd(start_, end_) : end_;
        change_ = TweenSubtract(end, start_);
        if constexpr (std::same_as<T, Vector3>)
            if (shortestRotation_)
                change_ = {ShortestTurn(change_.x), ShortestTurn(change_.y), ShortestTurn(change_.z)};
    }
    void ApplyProgress(float progress) override { setter_(TweenAdd(start_, TweenScale(change_, progress))); }

    static float ShortestTurn(float degrees) {
        degrees = std::fmod(degrees, 360.0f);
        if (degrees > 180)
            return degrees - 360;
        if (degrees < -180)
            return degrees + 360;
        return degrees;
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T from_{};
    bool hasFrom_ = false;
    bool shortestRotation_ = false;
    T start_{};
    T change_{};
};

} // namespace engine::detail
