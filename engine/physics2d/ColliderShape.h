#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/physics2d/Affine2D.h"
#include "engine/physics2d/AlphaMask.h"

#include <cmath>
#include <cstdint>

namespace engine {

class Sprite;

// A collider's shape in its object's local space: a mask of solid pixels placed so that the pivot is
// the local origin and one pixel measures 1 / pixelsPerUnit. Exact to the pixel by construction.
class ColliderShape {
public:
    ColliderShape() = default; // no solid pixel
    // Throws std::invalid_argument unless pixelsPerUnit is positive and finite.
    ColliderShape(AlphaMask mask, Vector2 pivotPixels, float pixelsPerUnit);
    // The sprite's outline: its solid pixels (alpha at least `alphaThreshold`), pivot and scale.
    static ColliderShape FromSprite(const Sprite& sprite, std::uint8_t alphaThreshold = 1);

    const AlphaMask& Mask() const { return mask_; }
    Vector2 PivotPixels() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // The bounds of the solid pixels, in mask pixels.
    RectInt PixelBounds() const { return bounds_; }
    bool IsEmpty() const { return bounds_.Empty(); }

    // From mask pixel coordinates (a pixel (i, j) spans [i, i+1] × [j, j+1]) to local units.
    Affine2D PixelToLocal() const;
    bool ContainsPixelPoint(Vector2 p) const {
        return mask_.Get(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }

private:
    AlphaMask mask_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    RectInt bounds_;
};

} // namespace engine
