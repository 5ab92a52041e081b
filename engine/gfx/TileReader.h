#pragma once

#include "engine/gfx/TextureBase.h"

#include <cstdint>
#include <vector>

namespace engine {

class RenderTexture;
class Texture;
class TileSnapshot;

// Reads any texture as 32-bit pixels for a kernel: straight from the tiles of a render texture or
// of the snapshot an in-place blit passes, from a texture's image, or (any other kind) through
// CopyRegion. Kernels make one per Run and read their source only through it.
class TileReader {
public:
    explicit TileReader(const TextureBase& texture);

    int Width() const { return texture_.Width(); }
    int Height() const { return texture_.Height(); }
    // Pixels (x, y) onwards, at least up to the end of x's tile or of the row, whichever is first;
    // reading the snapshot of an in-place pass, also only up to the edge of the region it rewrites
    // (as TileSnapshot::RunEnd), which a kernel reading the part of a tile it writes never passes.
    // The pointer may point into the reader's own row buffer, valid until the next Row call.
    // No bounds check.
    const std::uint32_t* Row(int x, int y) const;
    // One pixel, clamped to the edges (for kernels that sample a stamp or a reveal texture).
    std::uint32_t At(int x, int y) const;

private:
    const TextureBase& texture_;
    const RenderTexture* tiled_;
    const TileSnapshot* snapshot_;
    const Texture* image_;
    mutable std::vector<std::uint32_t> row_;
};

} // namespace engine
