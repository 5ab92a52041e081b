#pragma once

#include "engine/core/Scene.h"

#include <chrono>
#include <memory>

namespace engine {

// Work that must finish before the app closes, such as saving a drawing: while any of it is held, an
// app that is told to quit goes on running frames, without input, for a few seconds at most.
// Main thread only.
class WorkInProgress final : public SceneSystem {
public:
    static WorkInProgress& Of(Scene& scene);

    // Held until the returned token goes; the token may outlive the scene.
    std::shared_ptr<void> Hold();
    bool Any() const { return *held_ > 0; }

private:
    std::shared_ptr<int> held_ = std::make_shared<int>(0);
};

// The scene still waits on work: worker jobs queued, running or done with their task not yet resumed
// (or a task they woke), or held work not yet let go.
bool HasPendingWork(Scene& scene);

// Lets pending work land: before each frame (of `frameSeconds`) the workers are let finish, so the
// frames that pass depend only on what the work awaits, not on how busy the machine is. Returns false
// when work is still pending after `patience` of real time.
bool RunFramesUntilWorkLands(Scene& scene, float frameSeconds,
                             std::chrono::steady_clock::duration patience = std::chrono::seconds(10));

} // namespace engine
