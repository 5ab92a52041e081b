#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/physics2d/Affine2D.h"
#include "engine/physics2d/AlphaMask.h"

#include <cstdint>

namespace engine {

// What a collider is shaped from: the solid pixels of a sprite's rectangle in its texture.
struct ColliderShapeSource {
    const TextureBase* texture = nullptr;
    RectInt rect;        // texture pixels
    Vector2 pivotPixels; // from the rectangle's lower-left corner, in pixels
    float pixelsPerUnit = 100;
    std::uint8_t alphaThreshold = 1; // a pixel is solid when its alpha is at least this
};

// A collider's shape in its object's local space: a mask of solid pixels placed so that the pivot is
// the local origin and one pixel measures 1 / pixelsPerUnit. Exact to the pixel by construction.
class ColliderShape {
public:
    ColliderShape() = default; // no solid pixel
    // Throws std::invalid_argument unless pixelsPerUnit is positive and finite.
    ColliderShape(AlphaMask mask, Vector2 pivotPixels, float pixelsPerUnit);
    // Throws std::invalid_argument without a texture, std::out_of_range for a rectangle outside it.
    static ColliderShape FromSource(const ColliderShapeSource& source);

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
