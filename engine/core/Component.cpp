/*
 * Implements the component calls that need its object or scene, and pairs OnEnable with OnDisable
 * when the enabled flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() {
    lifetime_->alive = false;
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_)
        GetScene().TreeChanged();
    // In these states only the flag changes and no callback runs.
    if (!object_ || IsDestroyed() || !awoken_ || !object_->ActiveInHierarchy())
        return;
    if (enabled && !enabledCalled_) {
        // Set before the callback, so that a SetEnabled call made inside OnEnable sees the new
        // state.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

} // namespace engine
