#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/gfx/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask };

// Draws a sprite at its object's transform, tinted by `color`, sorted by sorting layer, then order.
//
// With no material the sprite's own texture is shown. A material whose texture property
// "_RenderTexture" is set shows that texture instead, sampled at the sprite's texture coordinates:
// the same region of a render texture made from the sprite's sheet (or the same 0..1 region of one
// of another size). The shape comes from that texture's own alpha: the paint layer starts as a copy
// of the sheet and painting keeps its alpha, so its alpha is the part's shape. A renderer visible
// only inside masks shows just the pixels that a sprite mask whose range includes it covers.
class SpriteRenderer : public ComponentOf<SpriteRenderer>, public IScreenRect {
public:
    static constexpr std::string_view RenderTextureProperty = "_RenderTexture";

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    std::shared_ptr<Material> material; // null: the default sprite material
    int sortingLayerID = 0;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    std::string SortingLayerName() const;
    // An unknown name is logged and leaves the renderer on "Default".
    void SetSortingLayerName(std::string_view name);
    // The layer's place in the sorting-layer table.
    int SortingLayerValue() const;

    // The texture that is drawn: the material's "_RenderTexture" when set, else the sprite's.
    const TextureBase* DisplayTexture() const;
    // The sprite's corners in the world (bottom-left, bottom-right, top-right, top-left).
    std::array<Vector3, 4> WorldCorners() const;
    // Axis-aligned world bounds; none without a sprite.
    std::optional<Bounds> WorldBounds() const;
    // Through the main camera; none without a sprite or a main camera.
    std::optional<Rect> ScreenRect() const override;
};

} // namespace engine
