/*
 * Copies a brush texture's alpha into a zero-padded float array and, in the same pass, builds a
 * running count of non-zero texels, so that ClearIn needs four reads instead of a scan.
 */
#include "painting/BrushAlpha.h"

#include "engine/io/Image.h"

#include <algorithm>

namespace tintwell {

BrushAlpha::BrushAlpha(const engine::TextureBase& brush)
    : textureId_(brush.Id()), width_(brush.Width()), height_(brush.Height()),
      alpha_(static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(height_ + 2 * Pad), 0.0f),
      nonZero_(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_ + 1), 0) {
    engine::Image pixels(width_, height_);
    brush.CopyRegion({0, 0, width_, height_}, pixels.Data(), pixels.Stride());
    const std::size_t corners = static_cast<std::size_t>(width_ + 1);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = pixels.Row(y);
        float* out =
            alpha_.data() + static_cast<std::size_t>(y + Pad) * static_cast<std::size_t>(Stride()) + Pad;
        // Corner row 0 and column 0 stay zero, so the first texels need no special case.
        std::uint32_t* below = nonZero_.data() + static_cast<std::size_t>(y) * corners;
        std::uint32_t* here = below + corners;
        std::uint32_t inRow = 0;
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t a = row[x * engine::Image::BytesPerPixel + 3];
            out[x] = a;
            inRow += a != 0;
            // Alphas 0, 9, 4 in the bottom row make this corner row 0, 0, 1, 2.
            here[x + 1] = below[x + 1] + inRow;
        }
    }
}

bool BrushAlpha::ClearIn(int x0, int y0, int x1, int y1) const {
    // Texels off the brush count as clear; clamping also keeps the corner indices inside the
    // table.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_ - 1), y1 = std::min(y1, height_ - 1);
    if (x0 > x1 || y0 > y1)
        return true;
    const std::size_t corners = static_cast<std::size_t>(width_ + 1);
    auto at = [&](int x, int y) {
        return nonZero_[static_cast<std::size_t>(y) * corners + static_cast<std::size_t>(x)];
    };
    // The inclusive bounds x1 and y1 become corners one further on.
    return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
}

} // namespace tintwell
