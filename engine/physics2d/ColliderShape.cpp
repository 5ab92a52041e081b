/*
 * Joins a pixel mask to the pivot and scale that place it in local space, measuring the solid
 * bounds once at construction.
 */
#include "engine/physics2d/ColliderShape.h"

#include "engine/gfx/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace engine {

ColliderShape::ColliderShape(AlphaMask mask, Vector2 pivotPixels, float pixelsPerUnit)
    : mask_(std::move(mask)), pivot_(pivotPixels), pixelsPerUnit_(pixelsPerUnit), bounds_(mask_.Bounds()) {
    // Written as a negation so that NaN is refused as well.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument("pixels per unit must be positive");
}

ColliderShape ColliderShape::FromSprite(const Sprite& sprite, std::uint8_t alphaThreshold) {
    return ColliderShape(AlphaMask::FromSprite(sprite, alphaThreshold), sprite.Pivot(),
                         sprite.PixelsPerUnit());
}

// With 100 pixels per unit and the pivot at (50, 20), pixel point (50, 20) maps to the origin and
// (150, 20) to (1, 0).
Affine2D ColliderShape::PixelToLocal() const {
    float unit = 1.0f / pixelsPerUnit_;
    return {unit, 0, 0, unit, -pivot_.x * unit, -pivot_.y * unit};
}

} // namespace engine
