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
            return pixels_ + static_cast<std::ptrdiff_t>(ry) * width_;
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
    const std::uint32_t* pixels_ = nullptr; // an image's, rows packed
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

// Blends a run of a row's pixels towards the reveal texture's, as the kernel's tiles ask for them;
// Opaque when every pixel of the texture is.
template <bool Opaque>
class TowardsReveal {
public:
    explicit TowardsReveal(RevealRows& rows) : rows_(rows) {}
    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                    int x, int y) const {
        const int start = rows_.Column(x);
        Blend(out, in, amounts, count, Colours(rows_.Row(y), start, count));
    }
    // Rows y0..y1 - 1 in place, alike from pixel x on: rows `stride` pixels apart, their amounts
    // amountStride apart. The run's column in the texture is found once.
    void Rows(std::uint32_t* out, int stride, const std::uint16_t* amounts, int amountStride, int count,
              int x, int y0, int y1) const {
        const int start = rows_.Column(x);
        for (int y = y0; y < y1; ++y, out += stride, amounts += amountStride)
            Blend(out, out, amounts, count, Colours(rows_.Row(y), start, count));
    }

private:
    static void Blend(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                      const std::uint32_t* colours) {
        if constexpr (Opaque)
            BlendTowardsOpaquePixels(out, in, amounts, count, colours);
        else
            BlendTowardsPixels(out, in, amounts, count, colours);
    }
    // The texture's pixels for a run from column `start` of its row: gathered only where the texture
    // repeats within the run.
    const std::uint32_t* Colours(const std::uint32_t* row, int start, int count) const {
        const int width = rows_.Width();
        if (start + count <= width)
            return row + start;
        for (int i = 0, rx = start; i < count; ++i) {
            gathered_[static_cast<std::size_t>(i)] = row[rx];
            rx = rx + 1 == width ? 0 : rx + 1;
        }
        return gathered_.data();
    }

    RevealRows& rows_;
    mutable std::array<std::uint32_t, engine::TileSize> gathered_;
};

} // namespace tintwell
