#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Image;
}

namespace tintwell {

// How much ink lies on each pixel of a line drawing, 0 (paper) to 255 (solid line), rows in the
// image's own order. Lines may be dark, opaque or both: ink is the pixel's darkness over white
// paper, so black lines on transparent paper and dark lines on white paper read the same.
struct LineArt {
    static LineArt FromImage(const engine::Image& drawing);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink;
};

} // namespace tintwell
