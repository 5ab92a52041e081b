/*
 * Builds the small textures that pixel tests paint with. The three brushes share one helper, which
 * walks the pixels and asks a function for the alpha at each centre, in coordinates that run from
 * -1 to 1 across the square.
 */
#include "tests/src/painting/BrushTextures.h"

#include <algorithm>
#include <cmath>

namespace tintwell::test {

namespace {

template <typename Alpha>
std::shared_ptr<engine::Texture> Brush(int side, Alpha alpha) {
    engine::Image image(side, side);
    const float c = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Half a pixel is added to measure from pixel centres: with a side of 32 the first
            // column is at -15.5 / 16, about -0.97.
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            image.SetPixel(x, y, {255, 255, 255, alpha(dx / c, dy / c)});
        }
    return std::make_shared<engine::Texture>(std::move(image));
}

} // namespace

std::shared_ptr<engine::Texture> HardDiscBrush(int side) {
    return Brush(side, [](float x, float y) -> std::uint8_t { return x * x + y * y <= 1 ? 255 : 0; });
}

std::shared_ptr<engine::Texture> SoftDiscBrush(int side) {
    return Brush(side, [](float x, float y) {
        return static_cast<std::uint8_t>(std::lround(255 * std::max(0.0f, 1 - std::sqrt(x * x + y * y))));
    });
}

std::shared_ptr<engine::Texture> RightHalfBrush(int side) {
    // With an odd side the middle column lies at exactly 0 and stays transparent.
    return Brush(side, [](float x, float) -> std::uint8_t { return x > 0 ? 255 : 0; });
}

std::shared_ptr<engine::Texture> CoordinateTexture(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 8), 200, 255});
    return std::make_shared<engine::Texture>(std::move(image));
}

} // namespace tintwell::test
