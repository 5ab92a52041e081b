/*
 * Keeps a render texture's old pixels readable while a pass overwrites part of it. The constructor
 * must run before the first write: it pins the region's shared or empty tiles and copies the
 * region's part of private ones. TileRow then picks the pinned tile, the saved rows or the live
 * texture for a pixel, RunEnd tells how far that source runs on, and CopyRegion walks each row
 * from run to run.
 */
#include "engine/gfx/TileSnapshot.h"

#include "engine/gfx/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace engine {

// A stamp blits in place once per point: its buffers come back here between passes, so a stroke
// allocates nothing. A snapshot made while another lives on the same thread simply gets new ones.
TileSnapshot::Buffers& TileSnapshot::Spare() {
    thread_local Buffers spare;
    return spare;
}

TileSnapshot::TileSnapshot(const RenderTexture& live, RectInt region)
    : TextureBase(KindOfTexture, live.Width(), live.Height()), live_(live),
      region_(RectInt::Intersect(region, live.Bounds())), saved_(std::exchange(Spare().saved, {})),
      savedPixels_(std::exchange(Spare().pixels, {})) {
    if (region_.Empty()) {
        region_ = {};
        // With no tiles recorded, reads fall through to the live texture.
        return;
    }
    tileX0_ = region_.x / TileSize;
    tileY0_ = region_.y / TileSize;
    // The last pixel is at xMax - 1: x 60 to 69 meets tiles 0 and 1, while a region whose xMax is
    // 64 stays in tile 0.
    tilesX_ = (region_.xMax() - 1) / TileSize - tileX0_ + 1;
    tilesY_ = (region_.yMax() - 1) / TileSize - tileY0_ + 1;
    const auto tiles = static_cast<std::size_t>(tilesX_ * tilesY_);
    saved_.assign(tiles, {});
    // Grown, never shrunk or cleared: every pixel read back is written below first.
    const auto pixelCount =
        static_cast<std::size_t>(region_.width) * static_cast<std::size_t>(region_.height);
    if (savedPixels_.size() < pixelCount)
        savedPixels_.resize(pixelCount);
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const std::shared_ptr<TilePixels>& tile = live.TileAt(tileX0_ + tx, tileY0_ + ty).pixels;
            const auto index = static_cast<std::size_t>(ty * tilesX_ + tx);
            // The pin keeps the old tile alive and its count above one, so it still counts as
            // shared if its other owner lets go. A missing tile is pinned as the zero tile, and
            // reads as zero even after the pass fills it.
            if (!tile || tile.use_count() > 1) {
                saved_[index].pin = tile;
                saved_[index].pinned = tile ? tile.get() : &ZeroTile();
                continue;
            }
            const RectInt part = RectInt::Intersect(
                region_, {(tileX0_ + tx) * TileSize, (tileY0_ + ty) * TileSize, TileSize, TileSize});
            // Rows step by region_.width in the buffer and by TileSize in the tile. With region x
            // 60 to 69, tile 0 fills columns 0 to 3 and tile 1 columns 4 to 9.
            for (int y = part.y; y < part.yMax(); ++y)
                std::memcpy(savedPixels_.data() + static_cast<std::size_t>(y - region_.y) * region_.width +
                                (part.x - region_.x),
                            tile->pixels.data() + (y % TileSize) * TileSize + part.x % TileSize,
                            static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
        }
}

TileSnapshot::~TileSnapshot() {
    // The pins go now; the buffers wait for the next snapshot.
    saved_.clear();
    Buffers& spare = Spare();
    spare.saved = std::move(saved_);
    // Keeps the larger buffer, so the spare does not shrink.
    if (savedPixels_.capacity() > spare.pixels.capacity())
        spare.pixels = std::move(savedPixels_);
}

const TilePixels* TileSnapshot::PinnedAt(int x, int y) const {
    const int tx = x / TileSize - tileX0_, ty = y / TileSize - tileY0_;
    if (tx < 0 || ty < 0 || tx >= tilesX_ || ty >= tilesY_)
        return nullptr;
    return saved_[static_cast<std::size_t>(ty * tilesX_ + tx)].pinned;
}

const std::uint32_t* TileSnapshot::TileRow(int x, int y) const {
    if (const TilePixels* pinned = PinnedAt(x, y))
        return pinned->pixels.data() + (y % TileSize) * TileSize + x % TileSize;
    if (x < region_.x || x >= region_.xMax() || y < region_.y || y >= region_.yMax())
        return live_.TileRow(x, y);
    return savedPixels_.data() + static_cast<std::size_t>(y - region_.y) * region_.width + (x - region_.x);
}

int TileSnapshot::RunEnd(int x, int y) const {
    const int tileEnd = (x / TileSize + 1) * TileSize;
    if (y < region_.y || y >= region_.yMax() || PinnedAt(x, y))
        return tileEnd;
    // In a private tile the source changes at the region's edges. With region x 60 to 69 and both
    // tiles private, runs from 50, 60, 64 and 70 end at 60, 64, 70 and 128.
    if (x < region_.x)
        return std::min(tileEnd, region_.x);
    if (x < region_.xMax())
        return std::min(tileEnd, region_.xMax());
    return tileEnd;
}

void TileSnapshot::CopyRegion(RectInt region, std::uint8_t* destination,
                              std::size_t destinationStride) const {
    if (region.Empty())
        return;
    if (RectInt::Intersect(region, {0, 0, Width(), Height()}) != region)
        throw std::out_of_range("region outside the snapshot");
    for (int y = region.y; y < region.yMax(); ++y) {
        std::uint8_t* out = destination + static_cast<std::size_t>(y - region.y) * destinationStride;
        for (int x = region.x; x < region.xMax();) {
            // RunEnd lies past x, so the loop moves on; the limit keeps the copy inside the
            // requested region.
            const int count = std::min(RunEnd(x, y), region.xMax()) - x;
            std::memcpy(out + static_cast<std::size_t>(x - region.x) * sizeof(std::uint32_t), TileRow(x, y),
                        static_cast<std::size_t>(count) * sizeof(std::uint32_t));
            x += count;
        }
    }
}

} // namespace engine
