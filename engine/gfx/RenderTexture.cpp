/*
 * Keeps an image as a row-major grid of tiles held by shared pointers, where a null pointer reads
 * as transparent black. Whole-texture operations (copy, fill, release) swap or drop tile pointers
 * where they can, and partial writes go through WriteView, which first makes the tile private.
 * Both end in MarkWritten, which feeds two independent records: a dirty rectangle per tile,
 * emptied by TakeDirtyRegions, and a revision per tile, which is never reset and answers
 * TilesWrittenSince. A new way of writing pixels has to keep both halves: no write into a tile
 * with another holder, and no write left unmarked.
 */
#include "engine/gfx/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace engine {

namespace {

constexpr std::size_t TileBytes = sizeof(TilePixels);
// Bytes from one row to the next inside a tile. Edge tiles use it too: they are allocated full
// size even when the texture covers only part of them.
constexpr std::size_t TileStride = TileSize * sizeof(std::uint32_t);

// Rounds up, so a side of TileSize + 1 needs two tiles, the second only one pixel wide.
int TileCount(int side) {
    return (side + TileSize - 1) / TileSize;
}

std::uint8_t* TileBytesAt(TilePixels& tile) {
    return reinterpret_cast<std::uint8_t*>(tile.pixels.data());
}

// The tile's memory, ready to be overwritten in full: a shared tile is replaced, not copied first.
TilePixels& ForOverwrite(std::shared_ptr<TilePixels>& pixels) {
    // Any other holder of the tile, such as a clone or a list of freed tiles, keeps the old pixels
    // because the pointer is replaced. The new memory is not cleared, so the caller has to write
    // every pixel that lies inside the texture.
    if (!pixels || pixels.use_count() > 1)
        pixels = std::make_shared_for_overwrite<TilePixels>();
    return *pixels;
}

std::int64_t Area(RectInt r) {
    return std::int64_t{r.width} * r.height;
}

} // namespace

// Sets `dirty` directly rather than through MarkWritten: the first TakeDirtyRegions then covers
// the whole texture, while revision and writtenAt stay 0 and TilesWrittenSince(0) gives nothing.
RenderTexture::RenderTexture(int width, int height)
    : TextureBase(KindOfTexture, width, height), tilesX_(TileCount(width)), tilesY_(TileCount(height)),
      tiles_(static_cast<std::size_t>(tilesX_) * static_cast<std::size_t>(tilesY_)) {
    // New to the backends, but not written.
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx)
            TileAt(tx, ty).dirty = TileBounds(tx, ty);
}

RenderTexture::RenderTexture(const Image& image) : RenderTexture(image.Width(), image.Height()) {
    CopyFrom(image);
}

std::shared_ptr<RenderTexture> RenderTexture::Clone() const {
    auto copy = std::make_shared<RenderTexture>(Width(), Height());
    copy->CopyFrom(*this);
    return copy;
}

// In texture pixels. Tiles of the last column and row are cut to what the texture covers, so width
// and height can be less than TileSize.
RectInt RenderTexture::TileBounds(int tileX, int tileY) const {
    const int x = tileX * TileSize, y = tileY * TileSize;
    return {x, y, std::min(TileSize, Width() - x), std::min(TileSize, Height() - y)};
}

void RenderTexture::MarkAllDirty() {
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx)
            MarkWritten(TileAt(tx, ty), TileBounds(tx, ty));
}

// The revision rises once per tile marked, not once per operation: marking three tiles at revision
// 5 stamps them 6, 7 and 8. TilesWrittenSince(5) then lists all three and TilesWrittenSince(8)
// none.
void RenderTexture::MarkWritten(Tile& tile, RectInt part) {
    tile.dirty = RectInt::Union(tile.dirty, part);
    tile.writtenAt = ++revision_;
}

std::vector<RectInt> RenderTexture::TilesWrittenSince(std::uint64_t revision) const {
    std::vector<RectInt> written;
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx)
            if (TileAt(tx, ty).writtenAt > revision)
                written.push_back(TileBounds(tx, ty));
    return written;
}

// Equal sizes also mean equal tile grids, which is what lets the copies below pair tiles by index
// alone.
void RenderTexture::RequireSameSize(const TextureBase& other) const {
    if (other.Width() != Width() || other.Height() != Height())
        throw std::invalid_argument("render texture is " + std::to_string(Width()) + "x" +
                                    std::to_string(Height()) + ", the other texture " +
                                    std::to_string(other.Width()) + "x" + std::to_string(other.Height()));
}

TileView RenderTexture::WriteView(int tileX, int tileY, RectInt rect) {
    Tile& tile = TileAt(tileX, tileY);
    // The caller may write only part of the tile, so what it leaves alone must survive: a missing
    // tile is created value-initialized, to go on reading as transparent black, and a shared one
    // is copied before it is written. ForOverwrite would lose those pixels.
    if (!tile.pixels)
        tile.pixels = std::make_shared<TilePixels>();
    else if (tile.pixels.use_count() > 1)
        tile.pixels = std::make_shared<TilePixels>(*tile.pixels);
    const RectInt bounds = TileBounds(tileX, tileY);
    const RectInt part = RectInt::Intersect(rect, bounds);
    MarkWritten(tile, part);
    return TileView(tile.pixels->pixels.data(), bounds.x, bounds.y, part);
}

// A missing tile is read from the common zero tile, so reading never allocates.
ConstTileView RenderTexture::ReadView(int tileX, int tileY, RectInt rect) const {
    const Tile& tile = TileAt(tileX, tileY);
    const TilePixels& pixels = tile.pixels ? *tile.pixels : ZeroTile();
    const RectInt bounds = TileBounds(tileX, tileY);
    return ConstTileView(pixels.pixels.data(), bounds.x, bounds.y, RectInt::Intersect(rect, bounds));
}

void RenderTexture::CopyFrom(const TextureBase& source) {
    if (&source == this)
        return;
    RequireSameSize(source);
    if (const auto* tiled = source.As<RenderTexture>()) {
        // Tiles already shared, or missing on both sides, are skipped and stay unmarked. Copying a
        // snapshot back therefore marks only the tiles that differ from it by pointer, and those
        // are uploaded again.
        for (std::size_t i = 0; i < tiles_.size(); ++i)
            if (tiles_[i].pixels != tiled->tiles_[i].pixels) {
                tiles_[i].pixels = tiled->tiles_[i].pixels;
                MarkWritten(tiles_[i],
                            TileBounds(static_cast<int>(i) % tilesX_, static_cast<int>(i) / tilesX_));
            }
        return;
    }
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            Tile& tile = TileAt(tx, ty);
            // Marking comes first because `tile.dirty` then equals the tile's full bounds, and
            // that is the region copied next. A smaller region would leave pixels unset in memory
            // that ForOverwrite does not clear.
            MarkWritten(tile, TileBounds(tx, ty));
            source.CopyRegion(tile.dirty, TileBytesAt(ForOverwrite(tile.pixels)), TileStride);
        }
}

void RenderTexture::CopyFrom(const Image& image) {
    if (image.Width() != Width() || image.Height() != Height())
        throw std::invalid_argument("image size differs from the render texture's");
    const std::uint8_t* pixels = image.Data();
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            Tile& tile = TileAt(tx, ty);
            MarkWritten(tile, TileBounds(tx, ty));
            std::uint8_t* out = TileBytesAt(ForOverwrite(tile.pixels));
            // Only the columns inside the texture are copied; the rest of an edge tile keeps
            // unspecified contents, which readers have to leave out.
            const std::size_t rowBytes = static_cast<std::size_t>(tile.dirty.width) * Image::BytesPerPixel;
            for (int y = 0; y < tile.dirty.height; ++y)
                std::memcpy(out + static_cast<std::size_t>(y) * TileStride,
                            pixels + static_cast<std::size_t>(tile.dirty.y + y) * image.Stride() +
                                static_cast<std::size_t>(tile.dirty.x) * Image::BytesPerPixel,
                            rowBytes);
        }
}

void RenderTexture::DeepCopyFrom(const RenderTexture& source) {
    if (&source == this)
        return;
    RequireSameSize(source);
    // A tile shared with the source is let go first, so the pixels land in separate memory. Tiles
    // the source lacks stay without memory here too. Everything is marked afterwards, even where
    // the pixels come out equal.
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        Tile& tile = tiles_[i];
        const std::shared_ptr<TilePixels>& from = source.tiles_[i].pixels;
        if (tile.pixels == from)
            tile.pixels.reset();
        if (from)
            ForOverwrite(tile.pixels) = *from;
        else
            tile.pixels.reset();
    }
    MarkAllDirty();
}

void RenderTexture::Release() {
    DropTiles();
    // A material may keep the texture after its user let it go; the GPU copies go with the pixels.
    ForgetBackendCopies();
}

void RenderTexture::Release(std::vector<std::shared_ptr<TilePixels>>& freed) {
    DropTiles(&freed);
    ForgetBackendCopies();
}

// With `freed`, ownership moves into the list and the tile is left null; without it, the memory
// goes here if this was its last holder. All tiles are marked either way, since the texture now
// reads as transparent black.
void RenderTexture::DropTiles(std::vector<std::shared_ptr<TilePixels>>* freed) {
    for (Tile& tile : tiles_)
        if (freed && tile.pixels)
            freed->push_back(std::move(tile.pixels));
        else
            tile.pixels.reset();
    MarkAllDirty();
}

void RenderTexture::Fill(Rgba8 color) {
    const std::uint32_t word = PackRgba(color);
    // A packed word of 0 is transparent black, which a tile without memory already stands for, so
    // the fill frees tiles rather than writing them.
    if (word == 0) {
        DropTiles();
        return;
    }
    for (Tile& tile : tiles_)
        ForOverwrite(tile.pixels).pixels.fill(word);
    MarkAllDirty();
}

static void CheckPixel(const RenderTexture& texture, int x, int y) {
    if (x < 0 || y < 0 || x >= texture.Width() || y >= texture.Height())
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                                std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) +
                                " render texture");
}

// The check has to come before TileRow, which indexes the tiles without one.
Rgba8 RenderTexture::GetPixel(int x, int y) const {
    CheckPixel(*this, x, y);
    return UnpackRgba(*TileRow(x, y));
}

// Each call looks up its tile, raises the revision and may copy a whole shared tile, so
// ForEachTileInRect suits larger areas better.
void RenderTexture::SetPixel(int x, int y, Rgba8 color) {
    CheckPixel(*this, x, y);
    *WriteView(x / TileSize, y / TileSize, {x, y, 1, 1}).Row(y) = PackRgba(color);
}

bool RenderTexture::SamePixels(const RenderTexture& other) const {
    if (Width() != other.Width() || Height() != other.Height())
        return false;
    for (int ty = 0; ty < tilesY_; ++ty)
        for (int tx = 0; tx < tilesX_; ++tx) {
            const std::shared_ptr<TilePixels>& mine = TileAt(tx, ty).pixels;
            const std::shared_ptr<TilePixels>& theirs = other.TileAt(tx, ty).pixels;
            // Also true when both are missing. If only one is, the zero tile takes its place
            // below, so a tile written with zeros equals one never written.
            if (mine == theirs)
                continue;
            const TilePixels& a = mine ? *mine : ZeroTile();
            const TilePixels& b = theirs ? *theirs : ZeroTile();
            // Only the part inside the texture counts; an edge tile's rest is never shown.
            const RectInt bounds = TileBounds(tx, ty);
            for (int y = 0; y < bounds.height; ++y)
                if (std::memcmp(&a.pixels[static_cast<std::size_t>(y * TileSize)],
                                &b.pixels[static_cast<std::size_t>(y * TileSize)],
                                static_cast<std::size_t>(bounds.width) * sizeof(std::uint32_t)) != 0)
                    return false;
        }
    return true;
}

// Counts whole tiles, edge tiles included. A tile that anything else holds counts for none of its
// holders here; DistinctBytes counts such a tile once.
std::size_t RenderTexture::UniqueBytes() const {
    std::size_t bytes = 0;
    for (const Tile& tile : tiles_)
        if (tile.pixels && tile.pixels.use_count() == 1)
            bytes += TileBytes;
    return bytes;
}

std::size_t RenderTexture::DistinctBytes(std::span<const RenderTexture* const> textures) {
    std::unordered_set<const TilePixels*> seen;
    for (const RenderTexture* texture : textures)
        for (const Tile& tile : texture->tiles_)
            if (tile.pixels)
                seen.insert(tile.pixels.get());
    return seen.size() * TileBytes;
}

// Dirty tiles are joined into rows of touching tiles when the join wastes no more pixels than it
// covers, and rows into columns when they span the same columns exactly, so a full-texture change
// comes out as one rectangle and a stroke as a few.
std::vector<RectInt> RenderTexture::TakeDirtyRegions() {
    std::vector<RectInt> regions;
    // Indices into `regions` of the rectangles that the previous tile row ended with, and of those
    // for the next. They are indices because push_back may move the elements.
    std::vector<std::size_t> open, nextOpen;
    auto addRun = [&](RectInt run) {
        for (std::size_t index : open) {
            RectInt& above = regions[index];
            // Dirty parts need not reach their tile's edge, so the rows must really touch as well
            // as span the same columns.
            if (above.x == run.x && above.width == run.width && above.yMax() == run.y) {
                above.height += run.height;
                nextOpen.push_back(index);
                return;
            }
        }
        nextOpen.push_back(regions.size());
        regions.push_back(run);
    };
    for (int ty = 0; ty < tilesY_; ++ty) {
        RectInt run;
        std::int64_t covered = 0;
        for (int tx = 0; tx < tilesX_; ++tx) {
            RectInt& dirty = TileAt(tx, ty).dirty;
            if (dirty.Empty())
                continue;
            const RectInt joined = RectInt::Union(run, dirty);
            // `covered` sums only dirty pixels, so waste cannot build up over several joins. Two
            // touching 4x4 parts, one at y 0 and one at y 4, join to 8x8: 64 is not more than 2 *
            // 32. With the second at y 5 the join is 8x9, 72 pixels, and they stay apart.
            if (!run.Empty() && (run.xMax() != dirty.x || Area(joined) > 2 * (covered + Area(dirty)))) {
                addRun(run);
                run = {};
                covered = 0;
            }
            run = RectInt::Union(run, dirty);
            covered += Area(dirty);
            // Taking a region clears it, so a second call without writes in between returns
            // nothing.
            dirty = {};
        }
        if (!run.Empty())
            addRun(run);
        // Only rectangles added or extended in this tile row can grow in the next; a row without
        // dirty tiles closes them all.
        open.swap(nextOpen);
        nextOpen.clear();
    }
    return regions;
}

void RenderTexture::CopyRegion(RectInt region, std::uint8_t* destination,
                               std::size_t destinationStride) const {
    if (region.Empty())
        return;
    // A region partly outside is refused, not clipped, because the caller has laid out its
    // destination for the full size.
    if (RectInt::Intersect(region, Bounds()) != region)
        throw std::out_of_range("region outside the render texture");
    // Tile by tile row: each tile's pixels are looked up once per band, then every row of the band
    // is a run of plain copies (or zero fills for tiles that hold no memory).
    const int tileX0 = region.x / TileSize, tileX1 = (region.xMax() - 1) / TileSize;
    std::vector<const std::uint32_t*> band(static_cast<std::size_t>(tileX1 - tileX0 + 1));
    for (int ty = region.y / TileSize; ty <= (region.yMax() - 1) / TileSize; ++ty) {
        for (int tx = tileX0; tx <= tileX1; ++tx) {
            const Tile& tile = TileAt(tx, ty);
            band[static_cast<std::size_t>(tx - tileX0)] = tile.pixels ? tile.pixels->pixels.data() : nullptr;
        }
        const int y0 = std::max(region.y, ty * TileSize), y1 = std::min(region.yMax(), (ty + 1) * TileSize);
        for (int y = y0; y < y1; ++y) {
            // The region's lowest y goes to the start of the destination, and later rows follow
            // upwards.
            std::uint8_t* out = destination + static_cast<std::size_t>(y - region.y) * destinationStride;
            const std::size_t rowInTile = static_cast<std::size_t>(y % TileSize) * TileSize;
            for (int x = region.x; x < region.xMax();) {
                // Each run stops at the tile's edge or the region's. From x = TileSize - 2 with a
                // width of TileSize + 5, the runs are 2, TileSize and 3 pixels.
                const int count = std::min(TileSize - x % TileSize, region.xMax() - x);
                const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::uint32_t);
                const std::uint32_t* pixels = band[static_cast<std::size_t>(x / TileSize - tileX0)];
                // A whole tile row is copied with a constant size, which compiles to vector moves
                // instead of the slow string copy a variable size gets.
                if (pixels && count == TileSize)
                    std::memcpy(out, pixels + rowInTile, TileStride);
                else if (pixels)
                    std::memcpy(out, pixels + rowInTile + x % TileSize, bytes);
                else
                    std::memset(out, 0, bytes);
                out += bytes;
                x += count;
            }
        }
    }
}

} // namespace engine
