#pragma once

#include "engine/core/Handle.h"
#include "engine/gfx/Texture.h"

#include <memory>

namespace tintwell {

class BrushBase;

// One entry of the brush catalogue. The template's object name is the brush's name.
struct BrushDescriptor {
    bool isDefault = false; // may be chosen automatically when no brush has been chosen yet
    std::shared_ptr<engine::Texture> brushIcon;
    engine::Handle<BrushBase> brushTemplate;
};

} // namespace tintwell
