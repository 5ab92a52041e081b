#pragma once

#include "engine/gfx/TextureBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Sprite;

// Which pixels of a sprite are solid: one flag per pixel, rows from the bottom like the images.
class AlphaMask {
public:
    AlphaMask() = default;
    // Every pixel starts clear. Throws std::invalid_argument on a negative size.
    AlphaMask(int width, int height);

    // The sprite's rectangle, a pixel set where the sprite's alpha is at least `threshold`.
    static AlphaMask FromSprite(const Sprite& sprite, std::uint8_t threshold);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // False outside the mask.
    bool Get(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Index(x, y)] != 0;
    }
    // Row y from the bottom, one byte a pixel (0 or 1); no bounds check.
    const std::uint8_t* Row(int y) const { return bits_.data() + Index(0, y); }
    // Throws std::out_of_range outside the mask.
    void Set(int x, int y, bool solid);
    // The smallest rectangle holding every set pixel; empty when none is set.
    RectInt Bounds() const;

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bits_;
};

} // namespace engine
