#pragma once

#include "engine/core/Scene.h"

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

} // namespace engine
