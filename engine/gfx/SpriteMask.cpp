/*
 * Answers two questions about a mask: whether a renderer's place in the sort order falls in its
 * range, and whether a world point meets its shape. Covers turns the point into a sprite pixel and
 * asks AlphaAt, which reads a live render texture afresh and leaves other textures to the shape
 * the sprite keeps.
 */
#include "engine/gfx/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SortingLayers.h"

#include <cmath>
#include <utility>

namespace engine {

std::uint64_t SpriteMask::InstanceSerial::Next() {
    static std::uint64_t next = 1;
    return next++;
}

bool SpriteMask::Affects(int sortingLayerValue, int sortingOrder) const {
    if (!isCustomRangeActive)
        return true;
    // Pairs compare layer value first, so back (1, 9) and front (2, 0) admit (2, -3).
    const std::pair value{sortingLayerValue, sortingOrder};
    const SortingLayers& layers = SortingLayers::Of(GetScene());
    const std::pair back{layers.GetLayerValueFromID(backSortingLayerID), backSortingOrder};
    const std::pair front{layers.GetLayerValueFromID(frontSortingLayerID), frontSortingOrder};
    return back < value && value <= front;
}

bool SpriteMask::Covers(Vector2 worldPoint) const {
    if (!sprite)
        return false;
    const Vector3 local = GetTransform().InverseTransformPoint(worldPoint);
    const float px = local.x * sprite->PixelsPerUnit() + sprite->Pivot().x;
    const float py = local.y * sprite->PixelsPerUnit() + sprite->Pivot().y;
    // Floor, since a cast alone would turn -0.4 into pixel 0 and count a point just left of the
    // rectangle.
    return static_cast<float>(AlphaAt(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)))) >
           alphaCutoff * 255.0f;
}

const RenderTexture* SpriteMask::LiveTexture() const {
    return sprite && sprite->GetTexture() ? sprite->GetTexture()->As<RenderTexture>() : nullptr;
}

std::uint8_t SpriteMask::AlphaAt(int x, int y) const {
    if (!sprite)
        return 0;
    const RectInt rect = sprite->TextureRect();
    if (x < 0 || y < 0 || x >= rect.width || y >= rect.height)
        return 0;
    if (const RenderTexture* live = LiveTexture())
        return live->GetPixel(rect.x + x, rect.y + y).a;
    return sprite->AlphaAt(x, y);
}

} // namespace engine
