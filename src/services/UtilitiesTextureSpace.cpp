/*
 * Maps a world point to pixels on a renderer's sprite sheet and, from there, to fractions of the
 * sheet. The fractional form builds on the pixel form and relies on its check for a missing
 * sprite.
 */
#include "engine/core/Transform.h"
#include "engine/gfx/SpriteRenderer.h"
#include "services/Utilities.h"

#include <stdexcept>

namespace tintwell {

engine::Vector2 Utilities::TextureSpaceCoord(const engine::SpriteRenderer& renderer,
                                             engine::Vector3 worldPoint) {
    const engine::Sprite* sprite = renderer.sprite.get();
    if (!sprite)
        throw std::invalid_argument("Utilities::TextureSpaceCoord: the renderer has no sprite");
    const engine::Vector3 local = renderer.GetTransform().InverseTransformPoint(worldPoint);
    const float ppu = sprite->PixelsPerUnit();
    const engine::RectInt rect = sprite->TextureRect();
    const engine::Vector2 pivot = sprite->Pivot();
    // Local units times pixels per unit give the offset from the pivot; the pivot and the
    // rectangle's origin then move it to the sheet's corner. At 100 pixels per unit, local.x 0.5,
    // rect.x 64 and pivot.x 32 give 146.
    return {ppu * local.x + static_cast<float>(rect.x) + pivot.x,
            ppu * local.y + static_cast<float>(rect.y) + pivot.y};
}

engine::Vector2 Utilities::TextureSpaceUV(const engine::SpriteRenderer& renderer,
                                          engine::Vector3 worldPoint) {
    const engine::Vector2 coord = TextureSpaceCoord(renderer, worldPoint);
    // Must come after TextureSpaceCoord, which throws before a null sprite could be dereferenced
    // here.
    const engine::TextureBase& sheet = *renderer.sprite->GetTexture();
    return {coord.x / static_cast<float>(sheet.Width()), coord.y / static_cast<float>(sheet.Height())};
}

} // namespace tintwell
