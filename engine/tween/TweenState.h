#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

// The timing of one tween, whatever it animates: delay, loops, easing, completion. The value itself is
// held by TypedTween<T>. Owned by the TweenEngine; handles see it weakly.
class TweenState {
public:
    explicit TweenState(float duration) : duration(duration) {}
    virtual ~TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Neither completed nor killed.
    bool IsActive() const { return phase_ == Phase::Active; }
    bool IsEndless() const { return loops < 0; }
    // Its target was given with a lifetime and has been destroyed since.
    bool TargetGone() const;
    bool HasTarget(const void* key) const { return targetKey == key; }

    // One tween update of `deltaTime` seconds. Completes the tween (values, then callbacks) when its
    // last loop ends. The property is read (start value) when the delay has passed, not before.
    void Advance(float deltaTime);
    // Jumps to the end values and runs the callbacks; an endless tween just stops where it is.
    void Complete();
    // Stops without touching the property or running callbacks.
    void Kill() { phase_ = Phase::Killed; }

    float duration;
    float delay = 0;
    int loops = 1; // below 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase;
    float overshootOrAmplitude = DefaultOvershootOrAmplitude;
    float period = DefaultPeriod;
    bool relative = false;
    const void* targetKey = nullptr;
    std::weak_ptr<Lifetime> targetLifetime;
    bool hasTargetLifetime = false;
    std::vector<std::function<void()>> onComplete;

protected:
    // Reads the start value (unless a from-value was given) and works out the change to the end.
    virtual void Startup() = 0;
    // Sets the property to start + change × progress.
    virtual void ApplyProgress(float progress) = 0;

private:
    enum class Phase { Active, Completed, Killed };

    float ProgressAt(long long loop, float time) const;
    float FinalProgress() const;
    void Finish();

    Phase phase_ = Phase::Active;
    bool delayDone_ = false;
    bool started_ = false;
    float delayElapsed_ = 0;
    double elapsed_ = 0; // summed in double so that 60 steps of 1/60 s reach 1 s
};

} // namespace engine::detail
