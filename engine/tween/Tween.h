#pragma once

#include "engine/async/Awaiters.h"
#include "engine/tween/TypedTween.h"

#include <concepts>
#include <functional>
#include <memory>

namespace engine {

// A weak handle to a tween. It stays safe to use after the tween has completed or been killed: it then
// reads as inactive and its operations do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Waiting, delayed or running: neither completed nor killed.
    bool IsActive() const;
    // complete: jump to the end values and run the completion callbacks (an endless tween just stops).
    void Kill(bool complete = false);
    // co_await: resumes, in a task phase, once the tween has completed or was killed.
    WaitUntil WaitForCompletionAsync() const;

protected:
    std::shared_ptr<detail::TweenState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<detail::TweenState> state_;
};

// The handle that TweenEngine's factories return: the fluent settings of a tween of a T property.
// Settings are read at the tween's updates, so they may follow the factory call in the same frame.
template <TweenValue T>
class Tweener : public Tween {
public:
    using Tween::Tween;

    Tweener& SetEase(Ease ease) { return SetEase(ease, DefaultOvershootOrAmplitude, DefaultPeriod); }
    // Back's overshoot or Elastic's amplitude (the count of a flash form), and Elastic's period (a flash's
    // weighting).
    Tweener& SetEase(Ease ease, float overshootOrAmplitude, float period = DefaultPeriod) {
        return Set([&](detail::TweenState& s) {
            s.ease = ease;
            s.overshootOrAmplitude = overshootOrAmplitude;
            s.period = period;
        });
    }
    // Seconds before the tween starts; the delay is not repeated by loops.
    Tweener& SetDelay(float seconds) {
        return Set([&](detail::TweenState& s) { s.delay = seconds; });
    }
    // Number of runs (-1: endless; 0 counts as 1) and how the repetitions run.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](detail::TweenState& s) {
            s.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            s.loopType = type;
        });
    }
    // The end value is an offset added to the start value.
    Tweener& SetRelative(bool relative = true) {
        return Set([&](detail::TweenState& s) { s.relative = relative; });
    }
    // Starts from `value` instead of the property's value; the property takes it at once.
    Tweener& From(T value) {
        if (auto s = Lock())
            static_cast<detail::TypedTween<T>&>(*s).SetFrom(value);
        return *this;
    }
    // Runs after the property has taken its end value; callbacks run in the order they were added.
    Tweener& OnComplete(std::function<void()> callback) {
        return Set([&](detail::TweenState& s) { s.onComplete.push_back(std::move(callback)); });
    }
    // The key that TweenEngine::Kill and IsTweening find the tween by.
    Tweener& SetTarget(const void* key) {
        return Set([&](detail::TweenState& s) {
            s.targetKey = key;
            s.hasTargetLifetime = false;
        });
    }
    // As above; once `lifetime` ends the tween is dropped quietly, without callbacks.
    Tweener& SetTarget(const void* key, std::weak_ptr<Lifetime> lifetime) {
        return Set([&](detail::TweenState& s) {
            s.targetKey = key;
            s.targetLifetime = std::move(lifetime);
            s.hasTargetLifetime = true;
        });
    }
    // A scene object or component: keyed by this pointer, dropped when it is destroyed.
    template <class U>
    requires requires(const U& u) {
        { u.GetLifetime() } -> std::convertible_to<std::weak_ptr<Lifetime>>;
    }
    Tweener& SetTarget(const U* target) {
        return SetTarget(static_cast<const void*>(target),
                         target ? target->GetLifetime() : std::weak_ptr<Lifetime>{});
    }

private:
    template <class F>
    Tweener& Set(F&& change) {
        if (auto s = Lock())
            change(*s);
        return *this;
    }
};

} // namespace engine
