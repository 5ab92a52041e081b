#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/gfx/SpriteRenderer.h"

namespace tintwell {

// Scales the page background's sprite so that it covers the main camera's view.
class SpriteStretch : public engine::ComponentOf<SpriteStretch> {
public:
    // Scale both axes by the larger factor, so the sprite keeps its shape and overflows on one axis.
    bool KeepAspectRatio = false;
    engine::Handle<engine::SpriteRenderer> target;

    // Leaves the scale alone without a sprite or a main camera.
    void Resize();
};

} // namespace tintwell
