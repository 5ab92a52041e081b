/*
 * Drives one tween through its delay, its loops and its end. Advance uses up the delay first,
 * calls Startup once, then splits the elapsed time into a loop number and a time within that loop,
 * which ProgressAt eases into the factor given to ApplyProgress. Advance and Complete share
 * FinalProgress and Finish for the ending, and both do nothing once the tween is no longer active.
 */
#include "engine/tween/TweenState.h"

#include "engine/core/Log.h"
#include "engine/tween/Easing.h"

#include <cmath>
#include <exception>
#include <string>

namespace engine::detail {

bool TweenState::TargetGone() const {
    if (!hasTargetLifetime)
        return false;
    auto life = targetLifetime.lock();
    return !life || !life->alive;
}

float TweenState::ProgressAt(long long loop, float time) const {
    // Odd loops of a Yoyo run mirrored in time: with a duration of 2, the point 0.5 s into loop 1
    // is evaluated at 1.5.
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    if (backward)
        time = duration - time;
    // A zero-length run is always at its end.
    float eased = duration > 0 ? Evaluate(ease, time, duration, overshootOrAmplitude, period)
                               : Evaluate(ease, 1, 1, overshootOrAmplitude, period);
    float offset = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    return offset + eased;
}

float TweenState::FinalProgress() const {
    // A zero-length endless tween would loop forever within one update: it ends after one run.
    long long runs = loops < 1 ? 1 : loops;
    // The last run decides the end value: two Yoyo loops finish on a backward run, evaluated at
    // time 0.
    return ProgressAt(runs - 1, duration);
}

void TweenState::Advance(float deltaTime) {
    if (!IsActive())
        return;
    if (!delayDone_) {
        delayElapsed_ += deltaTime;
        if (delayElapsed_ < delay)
            return;
        // Time beyond the delay counts toward the tween: a delay of 0.5 passed at 0.6 leaves 0.1.
        deltaTime = delayElapsed_ - delay;
        delayDone_ = true;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    elapsed_ += deltaTime;
    if (duration <= 0 || (!IsEndless() && elapsed_ >= static_cast<double>(duration) * loops)) {
        ApplyProgress(FinalProgress());
        Finish();
        return;
    }
    auto loop = static_cast<long long>(std::floor(elapsed_ / duration));
    auto time = static_cast<float>(elapsed_ - static_cast<double>(loop) * duration);
    ApplyProgress(ProgressAt(loop, time));
}

void TweenState::Complete() {
    if (!IsActive())
        return;
    if (IsEndless()) {
        Kill();
        return;
    }
    if (!started_) {
        started_ = true;
        Startup();
    }
    ApplyProgress(FinalProgress());
    Finish();
}

void TweenState::Finish() {
    // The phase changes before the callbacks run, so a callback that completes this tween again
    // returns at once.
    phase_ = Phase::Completed;
    // Moved out first: a callback may complete other tweens, which may lead back here.
    auto callbacks = std::move(onComplete);
    onComplete.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("tween completion callback failed: ") + error.what());
        }
    }
}

} // namespace engine::detail
