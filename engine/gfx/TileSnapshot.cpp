#include "engine/gfx/TileSnapshot.h"

#include "engine/gfx/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

TileSnapshot::TileSnapshot(const RenderTexture& live, RectInt region)
    : TextureBase(live.Width(), live.Height()), live_(live) {
    region = RectInt::Intersect(region, live.Bounds());
    if (region.Empty())
        return;
    tileX0_ = region.x / TileSize;
    tileY0_ = region.y / TileSize;
    tilesX_ = (region.xMax() - 1) / TileSize - tileX0_ + 1;
    tilesY_ = (region.yMax() - 1) / TileSize - tileY0_ + 1;
    rowY0_ = region.y;
    rowY1_ = region.yMax();
    saved_.resize(static_cast<std::size_t>(tilesX_ * tilesY_));
    std::size_t rowCount = 0;
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const std::shared_ptr<TilePixels>& tile = live.TileAt(tileX0_ + tx, tileY0_ + ty).pixels;
            Saved& saved = saved_[static_cast<std::size_t>(ty * tilesX_ + tx)];
            saved.isPinned = !tile || tile.use_count() > 1;
            if (saved.isPinned) {
                saved.pinned = tile;
            } else {
                saved.rows = rowCount;
                rowCount += static_cast<std::size_t>(RowsIn(ty)) * TileSize;
            }
        }
    savedRows_.resize(rowCount);
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const Saved& saved = saved_[static_cast<std::size_t>(ty * tilesX_ + tx)];
            if (saved.isPinned)
                continue;
            const int firstRow = std::max(rowY0_, (tileY0_ + ty) * TileSize);
            std::memcpy(savedRows_.data() + saved.rows, live.TileRow((tileX0_ + tx) * TileSize, firstRow),
                        static_cast<std::size_t>(RowsIn(ty)) * TileSize * sizeof(std::uint32_t));
        }
}

int TileSnapshot::RowsIn(int tileRow) const {
    const int y0 = (tileY0_ + tileRow) * TileSize;
    return std::min(rowY1_, y0 + TileSize) - std::max(rowY0_, y0);
}

const std::uint32_t* TileSnapshot::TileRow(int x, int y) const {
    const int tx = x / TileSize - tileX0_, ty = y / TileSize - tileY0_;
    if (tx < 0 || ty < 0 || tx >= tilesX_ || ty >= tilesY_)
        return live_.TileRow(x, y);
    const Saved& saved = saved_[static_cast<std::size_t>(ty * tilesX_ + tx)];
    if (saved.isPinned)
        return (saved.pinned ? *saved.pinned : ZeroTile()).pixels.data() + (y % TileSize) * TileSize +
               x % TileSize;
    if (y < rowY0_ || y >= rowY1_)
        return live_.TileRow(x, y);
    const int firstRow = std::max(rowY0_, (tileY0_ + ty) * TileSize);
    return savedRows_.data() + saved.rows + static_cast<std::size_t>(y - firstRow) * TileSize + x % TileSize;
}

void TileSnapshot::CopyRegion(RectInt region, std::uint8_t* destination,
                              std::size_t destinationStride) const {
    if (region.Empty())
        return;
    if (RectInt::Intersect(region, {0, 0, Width(), Height()}) != region)
        throw std::out_of_range("region outside the snapshot");
    CopyTiledRegion(region, destination, destinationStride, [this](int x, int y) { return TileRow(x, y); });
}

} // namespace engine
