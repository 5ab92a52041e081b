#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"

#include <cstdint>

namespace tintwell {

// The draw shader's properties, turned into layer pixels. Units, as the brushes author them:
// "_Size" is the stamp's diameter as a fraction of the layer's height; "_BrushRotation" is in
// degrees, counter-clockwise; points are 0..1 over the whole layer; the rectangle is in pixels.
struct BrushDrawParams {
    bool revealTexture = false;
    bool connectPoints = false;
    float crispness = 0;
    float diameter = 0;       // pixels
    engine::Vector2 current;  // pixels
    engine::Vector2 previous; // pixels
    float rotationDegrees = 0;
    std::uint32_t color = 0;   // packed RGBA8
    std::uint32_t opacity = 0; // 0..256: strength times the colour's alpha
    engine::RectInt clip;      // the part's rectangle inside the layer
    // The material's own, without a share: good while its Revision() stays.
    const engine::TextureBase* brush = nullptr;
    const engine::TextureBase* reveal = nullptr;

    static BrushDrawParams Read(const engine::Material& material, int width, int height);

    // Nothing would change: no opacity, no size, nothing to stamp or reveal, or no room to paint.
    bool DrawsNothing() const;
};

} // namespace tintwell
