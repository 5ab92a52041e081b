#include "engine/physics2d/AlphaMask.h"

#include "engine/io/Image.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

void RequireInside(RectInt rect, int width, int height) {
    if (rect.width < 0 || rect.height < 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > width ||
        rect.yMax() > height)
        throw std::out_of_range("the mask's rectangle lies outside the picture");
}

} // namespace

AlphaMask::AlphaMask(int width, int height) : width_(width), height_(height) {
    if (width < 0 || height < 0)
        throw std::invalid_argument("mask size must not be negative");
    bits_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

AlphaMask AlphaMask::FromRgba(const std::uint8_t* rows, std::size_t stride, int width, int height,
                              std::uint8_t threshold) {
    AlphaMask mask(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x)
            mask.bits_[mask.Index(x, y)] = row[static_cast<std::size_t>(x) * 4 + 3] >= threshold ? 1 : 0;
    }
    return mask;
}

AlphaMask AlphaMask::FromImage(const Image& image, RectInt rect, std::uint8_t threshold) {
    RequireInside(rect, image.Width(), image.Height());
    if (rect.Empty())
        return AlphaMask(rect.width, rect.height);
    return FromRgba(image.Row(rect.y) + static_cast<std::size_t>(rect.x) * Image::BytesPerPixel,
                    image.Stride(), rect.width, rect.height, threshold);
}

AlphaMask AlphaMask::FromTexture(const TextureBase& texture, RectInt rect, std::uint8_t threshold) {
    RequireInside(rect, texture.Width(), texture.Height());
    if (rect.Empty())
        return AlphaMask(rect.width, rect.height);
    std::size_t stride = static_cast<std::size_t>(rect.width) * 4;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(rect.height));
    texture.CopyRegion(rect, pixels.data(), stride);
    return FromRgba(pixels.data(), stride, rect.width, rect.height, threshold);
}

void AlphaMask::Set(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("mask pixel outside the mask");
    bits_[Index(x, y)] = solid ? 1 : 0;
}

RectInt AlphaMask::Bounds() const {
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
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace engine
