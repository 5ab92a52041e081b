/*
 * Reduces an RGBA picture to one ink byte a pixel, in the same row order.
 */
#include "painting/pages/LineArt.h"

#include "engine/io/Image.h"

namespace tintwell {

LineArt LineArt::FromImage(const engine::Image& drawing) {
    LineArt art;
    art.width = drawing.Width();
    art.height = drawing.Height();
    art.ink.resize(static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.height));
    const std::uint8_t* px = drawing.Data();
    for (std::size_t i = 0; i < art.ink.size(); ++i, px += 4) {
        // Rec. 709 luma in integers; darkness weighted by coverage.
        const unsigned luma = (54u * px[0] + 183u * px[1] + 19u * px[2] + 128u) >> 8;
        // Opaque black gives 255, opaque white 0, black at alpha 128 gives 128; the added 127
        // rounds to nearest.
        art.ink[i] = static_cast<std::uint8_t>(((255u - luma) * px[3] + 127u) / 255u);
    }
    return art;
}

} // namespace tintwell
