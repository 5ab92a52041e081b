#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/gfx/Tile.h"

#include <cstdint>

namespace engine {

// The part of one tile that lies inside a rectangle a kernel asked for, addressed by texture rows.
// Pixel is std::uint32_t for write access (the tile is already private and marked dirty) or
// const std::uint32_t for reading.
template <typename Pixel>
class BasicTileView {
public:
    BasicTileView(Pixel* tileOrigin, int tileX0, int tileY0, RectInt rect)
        : origin_(tileOrigin), tileX0_(tileX0), tileY0_(tileY0), rect_(rect) {}

    // Texture pixels covered by this view; never crosses a tile border.
    RectInt Rect() const { return rect_; }
    // Pixel (Rect().x, y) of texture row y, followed by the rest of the view's Rect().width pixels.
    Pixel* Row(int y) const { return origin_ + (y - tileY0_) * TileSize + (rect_.x - tileX0_); }

private:
    Pixel* origin_;
    int tileX0_;
    int tileY0_;
    RectInt rect_;
};

using TileView = BasicTileView<std::uint32_t>;
using ConstTileView = BasicTileView<const std::uint32_t>;

} // namespace engine
