#pragma once

#include <optional>
#include <vector>

namespace tintwell {

struct BoxSize {
    int width = 0;
    int height = 0;
};

struct BoxPlace {
    int x = 0;
    int y = 0;
};

// MaxRects packing of boxes into a bin with `gap` free pixels between boxes and around the border,
// tallest first, each where it keeps the used width smallest. Places in the order of `sizes`, or
// none when they do not all fit.
std::optional<std::vector<BoxPlace>> PackBoxes(const std::vector<BoxSize>& sizes, int binWidth, int binHeight,
                                               int gap);

} // namespace tintwell
