#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;

// Uncovers renderers that are visible only inside masks wherever its sprite's alpha is above
// `alphaCutoff`. Without a custom range it uncovers every such renderer; with one, only those whose
// (sorting layer, order) lies above the back end and at most the front end, so a range from
// ("Colored", n - 1) to ("Colored", n) uncovers exactly the renderers of order n on "Colored".
// The mask itself draws nothing.
//
// A mask whose sprite cuts a render texture follows that texture's pixels as they change, so one mask
// can grow by stamps drawn into its texture; such a texture may only gain coverage while the mask
// lives (what it uncovered stays uncovered).
class SpriteMask : public ComponentOf<SpriteMask> {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingLayerID = 0;
    int frontSortingOrder = 0;
    int backSortingLayerID = 0;
    int backSortingOrder = 0;

    // Whether a renderer at this sorting-layer value and order is in the mask's range.
    bool Affects(int sortingLayerValue, int sortingOrder) const;
    // Whether the world point lies on a pixel of the sprite at or above the cutoff.
    bool Covers(Vector2 worldPoint) const;
    // Alpha of the sprite's pixel (x, y) from its rectangle's lower-left corner, 0 outside it.
    std::uint8_t AlphaAt(int x, int y) const;
    // The render texture the sprite cuts, whose pixels the mask follows; null for a fixed texture.
    const RenderTexture* LiveTexture() const;
    // Different for every mask ever made, copies included; the renderer's caches key on it.
    std::uint64_t Serial() const { return serial_.value; }

private:
    struct InstanceSerial {
        std::uint64_t value = Next();
        InstanceSerial() = default;
        InstanceSerial(const InstanceSerial&) : value(Next()) {}
        InstanceSerial& operator=(const InstanceSerial&) = delete;
        static std::uint64_t Next();
    };
    InstanceSerial serial_;
};

} // namespace engine
