/*
 * Builds a mask of solid pixels, one byte each and row after row, either clear or by thresholding
 * a sprite's alpha. Writes from outside are bounds-checked, while the internal loops rely on
 * staying within the mask's own size.
 */
#include "engine/physics2d/AlphaMask.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureBase.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

AlphaMask::AlphaMask(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("mask size must not be negative");
    // Widened before multiplying, so a large mask does not overflow int.
    bits_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

AlphaMask AlphaMask::FromSprite(const Sprite& sprite, std::uint8_t threshold) {
    const RectInt rect = sprite.TextureRect();
    AlphaMask mask(rect.width, rect.height);
    // Row by row from the texture: a page's parts keep their colliders, not a copy of their alpha too.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rect.width) * 4);
    for (int y = 0; y < rect.height; ++y) {
        sprite.GetTexture()->CopyRegion({rect.x, rect.y + y, rect.width, 1}, row.data(), row.size());
        // Pixels take four bytes with alpha last, so pixel 2 reads row[11]. A threshold of 0 makes
        // every pixel solid.
        for (int x = 0; x < rect.width; ++x)
            mask.bits_[mask.Index(x, y)] = row[static_cast<std::size_t>(x) * 4 + 3] >= threshold ? 1 : 0;
    }
    return mask;
}

void AlphaMask::Set(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("mask pixel outside the mask");
    bits_[Index(x, y)] = solid ? 1 : 0;
}

RectInt AlphaMask::Bounds() const {
    // The limits start inverted, so the first solid pixel sets all four; x1 still at -1 means
    // there was none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (bits_[Index(x, y)]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return {};
    // Both ends are inclusive: columns 3 to 5 give a width of 3.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace engine
