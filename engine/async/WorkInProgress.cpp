/*
 * Counts held work per scene and runs frames until neither that count nor the scheduler has
 * anything pending.
 */
#include "engine/async/WorkInProgress.h"

#include "engine/core/WorkerPool.h"

namespace engine {

WorkInProgress& WorkInProgress::Of(Scene& scene) {
    if (auto* work = scene.GetSystem<WorkInProgress>())
        return *work;
    return scene.AddSystem(std::make_unique<WorkInProgress>());
}

std::shared_ptr<void> WorkInProgress::Hold() {
    ++*held_;
    // The deleter runs even for a null pointer, once the last copy goes; its captured share keeps
    // the counter alive after the scene.
    return std::shared_ptr<void>(nullptr, [held = held_](void*) { --*held; });
}

bool HasPendingWork(Scene& scene) {
    // Looks the system up without Of, so that asking does not add one.
    const WorkInProgress* held = scene.GetSystem<WorkInProgress>();
    return scene.GetScheduler().HasWorkToResume() || (held && held->Any());
}

bool RunFramesUntilWorkLands(Scene& scene, float frameSeconds, std::chrono::steady_clock::duration patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (HasPendingWork(scene)) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        scene.GetScheduler().Workers().Drain();
        scene.RunFrame(frameSeconds);
    }
    return true;
}

} // namespace engine
