#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/gfx/Tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// The old pixels of a render texture while an in-place pass rewrites `region` of it. Of each tile
// that meets the region, a shared tile is pinned (writing it copies it anyway) and of a private one
// just the region's pixels are saved; everything else is read straight from the live texture, which
// the pass leaves alone. Lives only for the one pass; its buffers are kept per thread for the next.
class TileSnapshot final : public TextureBase {
public:
    static constexpr TextureKind KindOfTexture = TextureKind::Snapshot;
    TileSnapshot(const RenderTexture& live, RectInt region);
    ~TileSnapshot() override;
    TileSnapshot(const TileSnapshot&) = delete;
    TileSnapshot& operator=(const TileSnapshot&) = delete;

    // As RenderTexture::TileRow, but the pixels run on only up to RunEnd(x, y).
    const std::uint32_t* TileRow(int x, int y) const;
    // Where the run TileRow(x, y) gives ends: the end of x's tile, or sooner at an edge of the
    // region when x's tile is private.
    int RunEnd(int x, int y) const;

    // Never shown, so never dirty.
    std::vector<RectInt> TakeDirtyRegions() override { return {}; }
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    // Null when the tile is private and its part of the region is in savedPixels_.
    const TilePixels* PinnedAt(int x, int y) const;

    const RenderTexture& live_;
    RectInt region_;
    int tileX0_ = 0, tileY0_ = 0, tilesX_ = 0, tilesY_ = 0;
    struct Saved {
        std::shared_ptr<const TilePixels> pin;
        const TilePixels* pinned = nullptr; // the old pixels, or null if the tile is private
    };

    struct Buffers {
        std::vector<Saved> saved;
        std::vector<std::uint32_t> pixels;
    };
    static Buffers& Spare();

    std::vector<Saved> saved_;               // per tile of the region
    std::vector<std::uint32_t> savedPixels_; // the region's rows, region_.width each
};

} // namespace engine
