#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

#include <memory>

namespace tintwell {

// One colour entry of a colour set. Entries are told apart by identity, so sets hold them by pointer.
struct ColorDescriptor {
    std::shared_ptr<engine::Texture> colorIcon;
    bool colorIconIsCircular = false;
    bool isColor = false;                     // authored marker; no behaviour reads it
    engine::Color color;                      // the stroke colour and the tint of the stroke-end effect
    std::shared_ptr<engine::Texture> texture; // what texture-revealing brushes paint; may be none
};

} // namespace tintwell
