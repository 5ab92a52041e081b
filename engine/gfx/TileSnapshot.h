#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/gfx/Tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// The old pixels of a render texture while an in-place pass rewrites `region` of it. Of each tile
// that meets the region, a shared tile is pinned (writing it copies it anyway) and a private one has
// just the region's rows saved; everything else is read straight from the live texture, which the
// pass leaves alone. Lives only for the one pass.
class TileSnapshot final : public TextureBase {
public:
    TileSnapshot(const RenderTexture& live, RectInt region);

    // As RenderTexture::TileRow.
    const std::uint32_t* TileRow(int x, int y) const;

    // Never shown, so never dirty.
    std::vector<RectInt> TakeDirtyRegions() override { return {}; }
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    int RowsIn(int tileRow) const;

    struct Saved {
        std::shared_ptr<const TilePixels> pinned; // the tile's old pixels, or null: see rows
        std::size_t rows = 0;                     // offset of the saved rows in savedRows_, if not pinned
        bool isPinned = false;
    };

    const RenderTexture& live_;
    int tileX0_ = 0, tileY0_ = 0, tilesX_ = 0, tilesY_ = 0;
    int rowY0_ = 0, rowY1_ = 0; // texture rows of the region
    std::vector<Saved> saved_;
    std::vector<std::uint32_t> savedRows_;
};

} // namespace engine
