#include "engine/async/WorkInProgress.h"

namespace engine {

WorkInProgress& WorkInProgress::Of(Scene& scene) {
    if (auto* work = scene.GetSystem<WorkInProgress>())
        return *work;
    return scene.AddSystem(std::make_unique<WorkInProgress>());
}

std::shared_ptr<void> WorkInProgress::Hold() {
    ++*held_;
    return std::shared_ptr<void>(nullptr, [held = held_](void*) { --*held; });
}

} // namespace engine
