/*
 * Compares the two sizes, then each pixel's fourth byte, the alpha, and stops at the first
 * difference; two empty images of equal size match.
 */
#include "painting/SavedLayerShapes.h"

#include "engine/io/Image.h"

namespace tintwell {

bool HasTheSheetsShapes(const engine::Image& layer, const engine::Image& sheet) {
    if (layer.Width() != sheet.Width() || layer.Height() != sheet.Height())
        return false;
    const std::uint8_t* a = layer.Data();
    const std::uint8_t* b = sheet.Data();
    for (std::size_t i = 3; i < layer.SizeInBytes(); i += 4)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace tintwell
