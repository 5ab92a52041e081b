/*
 * Owns the tweens of a scene and advances them once a frame. New tweens wait in pending_ until
 * Update moves them to running_, so a callback may start tweens while running_ is being walked.
 * Kill only marks tweens as ended; Update erases them after its loop, which keeps the indices
 * valid when a callback kills. Queries therefore look at both lists and skip ended tweens.
 */
#include "engine/tween/TweenEngine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

TweenEngine& TweenEngine::Get(Scene& scene) {
    if (auto* existing = scene.GetSystem<TweenEngine>())
        return *existing;
    auto& engine = scene.AddSystem(std::make_unique<TweenEngine>());
    // Added once, together with the engine: a second hook would advance each tween twice a frame.
    scene.AddFrameHook(FramePhase::Tweens, [&engine, &scene] { engine.Update(scene.GetTime().deltaTime); });
    return engine;
}

Tweener<Vector3> TweenEngine::ToRotation(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                         Vector3 endDegrees, float duration) {
    auto tween = To<Vector3>(std::move(getter), std::move(setter), endDegrees, duration);
    // Relies on the tween just created being the last in pending_, so nothing may start another
    // between these two statements.
    static_cast<detail::TypedTween<Vector3>&>(*pending_.back()).SetShortestRotation();
    return tween;
}

int TweenEngine::Kill(const void* target, bool complete) {
    int stopped = 0;
    auto killIn = [&](std::vector<std::shared_ptr<detail::TweenState>>& tweens) {
        // Completion callbacks may start tweens; those are not part of this kill.
        const std::size_t count = tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, not a reference: a completion callback may grow pending_ and move its
            // elements.
            std::shared_ptr<detail::TweenState> tween = tweens[i];
            if (!tween->IsActive() || !tween->HasTarget(target))
                continue;
            ++stopped;
            if (complete && !tween->TargetGone())
                tween->Complete();
            else
                tween->Kill();
        }
    };
    killIn(running_);
    killIn(pending_);
    return stopped;
}

namespace {

// A tween whose target is gone stays active until the next Update or Kill, so it is ruled out
// here.
bool Live(const std::shared_ptr<detail::TweenState>& tween) {
    return tween->IsActive() && !tween->TargetGone();
}

} // namespace

bool TweenEngine::IsTweening(const void* target) const {
    auto live = [&](const std::shared_ptr<detail::TweenState>& t) { return t->HasTarget(target) && Live(t); };
    return std::any_of(running_.begin(), running_.end(), live) ||
           std::any_of(pending_.begin(), pending_.end(), live);
}

std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), Live) +
                                    std::count_if(pending_.begin(), pending_.end(), Live));
}

void TweenEngine::Update(float deltaTime) {
    running_.insert(running_.end(), std::make_move_iterator(pending_.begin()),
                    std::make_move_iterator(pending_.end()));
    pending_.clear();
    // Nothing adds to running_ during the loop: tweens started by callbacks go to pending_.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // Checked again for each tween, since an earlier one's callback may have killed it in this
        // same loop.
        detail::TweenState& tween = *running_[i];
        if (!tween.IsActive())
            continue;
        if (tween.TargetGone()) {
            tween.Kill();
            continue;
        }
        try {
            tween.Advance(deltaTime);
        } catch (const std::exception& error) {
            // Only the failing tween is dropped; the rest still advance in this frame.
            Log::Error(std::string("tween dropped, its property could not be read or set: ") + error.what());
            tween.Kill();
        }
    }
    std::erase_if(running_, [](const std::shared_ptr<detail::TweenState>& t) { return !t->IsActive(); });
}

} // namespace engine
