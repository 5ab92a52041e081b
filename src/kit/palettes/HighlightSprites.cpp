/*
 * Draws the white ring and frame that mark a selected item. Each shape is a function giving the
 * distance from a pixel to its edge, and Shape turns that distance into alpha, so a new mark needs
 * only a new distance function.
 */
#include "kit/palettes/HighlightSprites.h"

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace tintwell {

namespace {

// Paints white with the coverage of a shape given as a signed distance in pixels (negative inside),
// with a one-pixel soft edge.
std::shared_ptr<engine::Sprite> Shape(int size, const std::function<float(float, float)>& distance) {
    if (size < 4)
        throw std::invalid_argument("a highlight needs at least 4 pixels a side");
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at the pixel's centre, hence the half.
            float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // A distance of -0.5 or less gives full cover, 0 gives half and 0.5 or more gives
            // none.
            float coverage = engine::Clamp01(0.5f - d);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(coverage * 255))});
        }
    auto texture = std::make_shared<engine::Texture>(std::move(image));
    return engine::Sprite::Create(texture, {0, 0, size, size});
}

} // namespace

std::shared_ptr<engine::Sprite> HighlightSprites::Ring(int size, float thickness) {
    const float half = static_cast<float>(size) * 0.5f;
    // Half a pixel short of the side, so that the soft edge fades out just at the texture's border
    // and is not cut off.
    const float outer = half - 0.5f;
    // For size 128 and thickness 0.14, outer is 63.5 and inner 63.5 * 0.86 = 54.61.
    const float inner = outer * (1 - engine::Clamp01(thickness));
    return Shape(size, [=](float x, float y) {
        float r = std::hypot(x - half, y - half);
        // The larger value wins, so a point is inside only when it is within the outer circle and
        // beyond the inner one.
        return std::max(r - outer, inner - r);
    });
}

std::shared_ptr<engine::Sprite> HighlightSprites::Frame(int size, float thickness, float cornerRadius) {
    const float half = static_cast<float>(size) * 0.5f;
    const float outer = half - 0.5f;
    const float width = outer * engine::Clamp01(thickness);
    const float radius = outer * engine::Clamp01(cornerRadius);
    // Distance to a rounded square of half-side `extent` and corner radius `r`.
    auto roundedSquare = [half](float x, float y, float extent, float r) {
        // Measured from the centre of the corner's arc, with the four quarters folded into one by
        // the absolute value.
        float qx = std::abs(x - half) - (extent - r);
        float qy = std::abs(y - half) - (extent - r);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term counts beyond a corner centre, the second between them, where it gives
        // the negative depth to the nearest side.
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
    return Shape(size, [=](float x, float y) {
        float out = roundedSquare(x, y, outer, radius);
        // The hole's corners shrink with the border to keep its width even: for 128, 0.14 and 0.3
        // the radius drops from 19.05 by 8.89 to 10.16. A border wider than the radius gives a
        // hole with square corners.
        float in = roundedSquare(x, y, outer - width, std::max(radius - width, 0.0f));
        return std::max(out, -in);
    });
}

} // namespace tintwell
