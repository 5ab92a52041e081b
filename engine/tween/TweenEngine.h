#pragma once

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// Runs every tween of a scene, in the Tweens phase of each frame with the frame's scaled delta time.
// A tween started during a frame takes effect at the next tween update; until then only a from-value
// changes the property. Tweens update in the order in which they were started.
class TweenEngine : public SceneSystem {
public:
    TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The scene's tween engine, made and hooked into the frame on first use.
    static TweenEngine& Get(Scene& scene);

    // Tweens a property from its value when the tween starts (after the delay) to `end`.
    template <TweenValue T>
    Tweener<T> To(std::type_identity_t<std::function<T()>> getter,
                  std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        auto state =
            std::make_shared<detail::TypedTween<T>>(std::move(getter), std::move(setter), end, duration);
        Tweener<T> handle(state);
        pending_.push_back(std::move(state));
        return handle;
    }
    // Euler angles in degrees; each axis turns the shortest way, never more than a half turn.
    Tweener<Vector3> ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                Vector3 endDegrees, float duration);

    // Stops every tween of `target`. complete: finite tweens jump to their end values and run their
    // callbacks; endless ones stop where they are. Tweens of a destroyed target are dropped quietly.
    // Returns how many tweens were stopped.
    int Kill(const void* target, bool complete = false);
    // A tween of `target` is waiting, delayed or running (and the target, if it has a lifetime, lives).
    bool IsTweening(const void* target) const;
    // The tweens that are waiting, delayed or running, over all targets.
    std::size_t ActiveCount() const;

    // One tween update; the scene calls it once a frame.
    void Update(float deltaTime);

private:
    std::vector<std::shared_ptr<detail::TweenState>> running_;
    // Started since the last update; they join at the start of the next one.
    std::vector<std::shared_ptr<detail::TweenState>> pending_;
};

} // namespace engine
