#pragma once

#include "data/PaintBrushAsset.h"
#include "engine/core/Handle.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <string>

namespace tintwell {

class BrushBase;

// One entry of the brush catalogue. The brush factory makes its template from the name and the asset
// (BrushFactory::MakeBrushTemplates); the template's object name is the brush's name.
struct BrushDescriptor {
    bool isDefault = false; // may be chosen automatically when no brush has been chosen yet
    std::shared_ptr<engine::Texture> brushIcon;
    std::string brushName;
    std::shared_ptr<PaintBrushAsset> brushAsset;
    engine::Handle<BrushBase> brushTemplate;
};

} // namespace tintwell
