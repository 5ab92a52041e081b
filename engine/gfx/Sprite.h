#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/TextureBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A rectangle of a texture shown in the world. The rectangle is in texture pixels with x, y its
// lower-left corner (rows count from the bottom). The pivot, the sprite's local origin, is kept in
// pixels from the rectangle's lower-left corner; Create takes it normalised over the rectangle
// ((0.5, 0.5) is the centre). One pixel measures 1 / pixelsPerUnit world units. The sprite's alpha
// shape is the texture's alpha inside the rectangle. Sprites are immutable and shared.
class Sprite {
public:
    // Throws std::invalid_argument without a texture, for a rectangle that is empty or leaves the
    // texture, or unless pixelsPerUnit is positive and finite.
    Sprite(std::shared_ptr<TextureBase> texture, RectInt rect, Vector2 pivotPixels,
           float pixelsPerUnit = 100);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<TextureBase> texture, RectInt rect,
                                          Vector2 normalizedPivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    const std::shared_ptr<TextureBase>& GetTexture() const { return texture_; }
    RectInt TextureRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 NormalizedPivot() const;
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    // Local bounds in world units around the pivot (z extent 0).
    Bounds GetBounds() const;
    // Local corners in world units: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> LocalCorners() const;
    // Texture coordinates (0..1, v up) of the same corners.
    std::array<Vector2, 4> UVs() const;

    // Alpha of the rectangle's pixel (x, y), 0 outside it. The shape is read from the texture the
    // first time it is asked for and kept: a sprite's pixels are taken to stay as they were.
    std::uint8_t AlphaAt(int x, int y) const;
    // Alpha at a local point in world units (nearest pixel), 0 outside the rectangle.
    std::uint8_t AlphaAtLocal(Vector2 local) const;

private:
    const std::vector<std::uint8_t>& AlphaShape() const;

    std::shared_ptr<TextureBase> texture_;
    RectInt rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    mutable std::vector<std::uint8_t> alpha_;
};

} // namespace engine
