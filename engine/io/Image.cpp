/*
 * Checks sizes and coordinates for a packed RGBA buffer. Construction validates both sides before
 * it allocates, and single-pixel reads and writes go through Offset, which throws for a position
 * outside the image.
 */
#include "engine/io/Image.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

int CheckedSide(int side) {
    if (side < 0) {
        throw std::invalid_argument("image side must not be negative: " + std::to_string(side));
    }
    return side;
}

} // namespace

// The parameters hide the members, hence `this->`: the size is computed from the checked values,
// which are initialised before `pixels`.
Image::Image(int width, int height)
    : width(CheckedSide(width)), height(CheckedSide(height)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height) * BytesPerPixel) {
}

Image::Image(int width, int height, Rgba8 fill) : Image(width, height) {
    Fill(fill);
}

std::size_t Image::Offset(int x, int y) const {
    if (!Contains(x, y)) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a " +
                                std::to_string(width) + "x" + std::to_string(height) + " image");
    }
    // In an image 10 wide the stride is 40, so pixel (3, 2) starts at byte 2 * 40 + 3 * 4 = 92.
    return static_cast<std::size_t>(y) * Stride() + static_cast<std::size_t>(x) * BytesPerPixel;
}

Rgba8 Image::GetPixel(int x, int y) const {
    const std::uint8_t* p = pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 color) {
    std::uint8_t* p = pixels.data() + Offset(x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void Image::Fill(Rgba8 color) {
    for (std::size_t i = 0; i < pixels.size(); i += BytesPerPixel) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
}

bool Image::IsOpaque() const {
    std::uint8_t all = 0xFF;
    // ANDing keeps 0xFF only if each alpha is 0xFF; one 254 clears the lowest bit for good.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += BytesPerPixel)
        all &= pixels[alpha];
    return all == 0xFF;
}

} // namespace engine
