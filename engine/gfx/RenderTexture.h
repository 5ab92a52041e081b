#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/gfx/Tile.h"
#include "engine/gfx/TileView.h"
#include "engine/io/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Mutable RGBA8 pixels stored as written, in TileSize tiles. Copies between render textures of one
// size share tiles (copy on write), so a copy nobody writes costs no pixels and writing a shared
// tile copies just that tile. A tile nobody has written yet holds no memory and reads as
// transparent black. Writes are recorded per tile for TakeDirtyRegions. Main thread only.
class RenderTexture final : public TextureBase {
public:
    static constexpr TextureKind KindOfTexture = TextureKind::Tiled;
    // Transparent black; holds no pixels until written.
    RenderTexture(int width, int height);
    // A full copy of `image`, at its size.
    explicit RenderTexture(const Image& image);

    // A snapshot that shares every tile with this one.
    std::shared_ptr<RenderTexture> Clone() const;
    // Makes the whole texture equal to `source`, which must have the same size (else
    // std::invalid_argument). Another render texture's tiles are shared; any other texture is copied.
    void CopyFrom(const TextureBase& source);
    void CopyFrom(const Image& image);
    // The same result as CopyFrom, but every tile is copied into memory of this texture's own.
    void DeepCopyFrom(const RenderTexture& source);
    // Frees the pixels and the backends' copies. The texture stays usable and reads as transparent
    // black.
    void Release();
    // As Release, but the pixels are handed to `freed` rather than freed here: a page's layers hold
    // more tiles than a frame has time to free, and a worker can free them.
    void Release(std::vector<std::shared_ptr<TilePixels>>& freed);
    void Fill(Rgba8 color);

    // Bounds-checked single pixels (y from the bottom); throw std::out_of_range.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 color);

    // Calls fn(TileView&) once for each tile part inside `rect` (clipped to the texture), bottom
    // row of tiles first. The tile is made private (copy on write) and `rect`'s part marked dirty
    // before fn sees it.
    template <typename Fn>
    void ForEachTileInRect(RectInt rect, Fn&& fn);
    // Read-only walk, fn(const ConstTileView&); marks nothing and copies nothing.
    template <typename Fn>
    void ForEachTileInRectReadOnly(RectInt rect, Fn&& fn) const;

    // Pixels (x, y) up to the end of x's tile (or of the row): the source side of a kernel. The
    // pointer stays valid until this texture is next written. No bounds check.
    const std::uint32_t* TileRow(int x, int y) const;

    // Whether `other` has this size and the same pixels. Shared tiles are not read, so comparing with
    // a snapshot costs only the tiles written since it was taken.
    bool SamePixels(const RenderTexture& other) const;

    // Bytes of the tiles that no other render texture shares.
    std::size_t UniqueBytes() const;
    // Bytes of the distinct tiles held by a set of render textures together.
    static std::size_t DistinctBytes(std::span<const RenderTexture* const> textures);

    // Counts the writes: higher after every change of pixels. What TilesWrittenSince takes.
    std::uint64_t Revision() const { return revision_; }
    // The tiles (clipped to the texture) written after the texture was at `revision`. A texture
    // nobody has written since it was made gives none.
    std::vector<RectInt> TilesWrittenSince(std::uint64_t revision) const;

    std::vector<RectInt> TakeDirtyRegions() override;
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    void DropTiles(std::vector<std::shared_ptr<TilePixels>>* freed = nullptr);
    friend class TileSnapshot;

    struct Tile {
        std::shared_ptr<TilePixels> pixels;
        RectInt dirty;               // texture pixels changed since the last TakeDirtyRegions
        std::uint64_t writtenAt = 0; // the revision of its last write
    };

    RectInt Bounds() const { return {0, 0, Width(), Height()}; }
    RectInt TileBounds(int tileX, int tileY) const;
    Tile& TileAt(int tileX, int tileY) { return tiles_[static_cast<std::size_t>(tileY * tilesX_ + tileX)]; }
    const Tile& TileAt(int tileX, int tileY) const {
        return tiles_[static_cast<std::size_t>(tileY * tilesX_ + tileX)];
    }
    TileView WriteView(int tileX, int tileY, RectInt rect);
    ConstTileView ReadView(int tileX, int tileY, RectInt rect) const;
    void RequireSameSize(const TextureBase& other) const;
    void MarkAllDirty();
    void MarkWritten(Tile& tile, RectInt part);

    int tilesX_;
    int tilesY_;
    std::vector<Tile> tiles_;
    std::uint64_t revision_ = 0;
};

inline const std::uint32_t* RenderTexture::TileRow(int x, int y) const {
    const Tile& tile = TileAt(x / TileSize, y / TileSize);
    const TilePixels& pixels = tile.pixels ? *tile.pixels : ZeroTile();
    return pixels.pixels.data() + (y % TileSize) * TileSize + x % TileSize;
}

template <typename Fn>
void RenderTexture::ForEachTileInRect(RectInt rect, Fn&& fn) {
    rect = RectInt::Intersect(rect, Bounds());
    if (rect.Empty())
        return;
    for (int ty = rect.y / TileSize; ty <= (rect.yMax() - 1) / TileSize; ++ty)
        for (int tx = rect.x / TileSize; tx <= (rect.xMax() - 1) / TileSize; ++tx) {
            TileView view = WriteView(tx, ty, rect);
            fn(view);
        }
}

template <typename Fn>
void RenderTexture::ForEachTileInRectReadOnly(RectInt rect, Fn&& fn) const {
    rect = RectInt::Intersect(rect, Bounds());
    if (rect.Empty())
        return;
    for (int ty = rect.y / TileSize; ty <= (rect.yMax() - 1) / TileSize; ++ty)
        for (int tx = rect.x / TileSize; tx <= (rect.xMax() - 1) / TileSize; ++tx) {
            const ConstTileView view = ReadView(tx, ty, rect);
            fn(view);
        }
}

} // namespace engine
