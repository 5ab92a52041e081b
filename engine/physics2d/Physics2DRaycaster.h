#pragma once

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Raycaster.h"

namespace engine {

// Hits the 2-D colliders under a screen point as the scene's main camera sees them, for the event
// system (after the UI). A hit's sorting layer value and order are those of the sprite renderer on
// the collider's object ("Default", 0 without one). Hits that sort alike are reported in the order
// the renderer draws them front to back: later in the tree first. Objects on layers the camera does
// not draw are not hit. Registers itself with the event system for as long as it lives.
class Physics2DRaycaster : public SceneSystem, public IRaycaster {
public:
    static constexpr int PhysicsPriority = 1;

    Physics2DRaycaster(Scene& scene, EventSystem& eventSystem);
    ~Physics2DRaycaster() override;
    Physics2DRaycaster(const Physics2DRaycaster&) = delete;
    Physics2DRaycaster& operator=(const Physics2DRaycaster&) = delete;

    int Priority() const override { return PhysicsPriority; }
    // Nothing without a main camera.
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override;

private:
    Scene& scene_;
    EventSystem& eventSystem_;
};

} // namespace engine
