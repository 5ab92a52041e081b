#pragma once

#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureBase.h"
#include "engine/gfx/Tile.h"
#include "painting/PixelBlend.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tintwell {

// The reveal texture's rows, repeated over the layer at its own pixel size, for the pixels right of
// and above a corner (the paint's, inside the layer): the texture's row and column at the corner are
// found once, as division is slow beside a small stamp's pixels.
class RevealRows {
public:
    RevealRows(const engine::TextureBase& texture, int cornerX, int cornerY);
    const std::uint32_t* Row(int y) {
        int ry = rowAtCorner_ + (y - cornerY_);
        if (ry >= height_)
            ry %= height_;
        if (pixels_)
            return reinterpret_cast<const std::uint32_t*>(pixels_->Row(ry));
        texture_.CopyRegion({0, ry, width_, 1}, reinterpret_cast<std::uint8_t*>(row_.data()),
                            row_.size() * sizeof(std::uint32_t));
        return row_.data();
    }
    int Column(int x) const {
        const int rx = columnAtCorner_ + (x - cornerX_);
        return rx < width_ ? rx : rx % width_;
    }
    int Width() const { return width_; }

private:
    const engine::TextureBase& texture_;
    int cornerX_, cornerY_, width_, height_, columnAtCorner_, rowAtCorner_;
    const engine::Image* pixels_ = nullptr;
    std::vector<std::uint32_t> row_;
};

// Whether every pixel of a reveal texture is opaque, which spares scaling each amount by its alpha.
// Found once for the latest texture: an image's pixels never change, while a render texture's may, so
// one is never taken as opaque.
class RevealOpacity {
public:
    bool IsOpaque(const engine::TextureBase& texture);

private:
    std::uint64_t textureId_ = 0;
    bool opaque_ = false;
};

// Blends a run of a row's pixels towards the reveal texture's, as the kernel's tiles ask for them.
class TowardsReveal {
public:
    TowardsReveal(RevealRows& rows, bool opaque) : rows_(rows), opaque_(opaque) {}
    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                    int x, int y) const {
        const std::uint32_t* row = rows_.Row(y);
        const int width = rows_.Width();
        const int start = rows_.Column(x);
        const std::uint32_t* colours = row + start;
        // Only where the texture repeats within the run are its pixels gathered.
        if (start + count > width) {
            for (int i = 0, rx = start; i < count; ++i) {
                gathered_[static_cast<std::size_t>(i)] = row[rx];
                rx = rx + 1 == width ? 0 : rx + 1;
            }
            colours = gathered_.data();
        }
        if (opaque_)
            BlendTowardsOpaquePixels(out, in, amounts, count, colours);
        else
            BlendTowardsPixels(out, in, amounts, count, colours);
    }

private:
    RevealRows& rows_;
    bool opaque_;
    mutable std::array<std::uint32_t, engine::TileSize> gathered_;
};

} // namespace tintwell
