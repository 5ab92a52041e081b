#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;
class SpriteMask;
class SpriteRenderer;

// Makes, for each renderer that is visible only inside masks, a texture of its sprite's rectangle
// that holds its pixels where a mask in its range covers them and is transparent elsewhere. The
// texture is kept while the renderer, its placement and its masks stay the same; a mask added after
// the others (a new stamp) only writes the pixels it newly uncovers, so the backend uploads just
// those. A mask that follows a render texture (SpriteMask::LiveTexture) is applied again only over the
// tiles of it written since it was last applied. Any other change starts the texture afresh. A renderer whose
// source pixels can change (a render texture) is composed afresh every frame.
class MaskCompositor {
public:
    // The texture to draw in place of the renderer's, with texture coordinates 0..1 over it; null
    // when no mask uncovers any of its pixels. `masks`: the scene's active masks, in tree order.
    const RenderTexture* Compose(const SpriteRenderer& renderer, std::span<const SpriteMask* const> masks);
    // Forgets the renderers that were not composed since the last sweep.
    void Sweep();

private:
    struct Applied {
        std::uint64_t serial;
        Matrix4x4 toWorld;
        const Sprite* sprite;
        float alphaCutoff;
        std::uint64_t revision; // of a live mask's texture when applied; not part of the mask's identity
        friend bool operator==(const Applied& a, const Applied& b) {
            return a.serial == b.serial && a.toWorld.m == b.toWorld.m && a.sprite == b.sprite &&
                   a.alphaCutoff == b.alphaCutoff;
        }
    };
    struct Entry {
        Handle<const SpriteRenderer> owner;
        const TextureBase* source = nullptr;
        const Sprite* sprite = nullptr;
        Matrix4x4 toWorld;
        std::shared_ptr<RenderTexture> texture;
        std::vector<std::uint32_t> pixels; // the source's pixels under the sprite, rows bottom-up
        std::vector<std::uint8_t> covered;
        std::vector<Applied> applied;
        bool anyCovered = false;
        bool used = false;
    };

    static void Restart(Entry& entry, const SpriteRenderer& renderer);
    // Applies the mask's pixels inside `maskPixels` (from its rectangle's lower-left corner).
    static void Apply(Entry& entry, const SpriteMask& mask, const Applied& applied, RectInt maskPixels);
    // The whole mask, or for a live one the tiles of its texture written after `since`.
    static void ApplyChanged(Entry& entry, const SpriteMask& mask, const Applied& applied,
                             std::uint64_t since);

    std::unordered_map<const SpriteRenderer*, Entry> entries_;
};

} // namespace engine
