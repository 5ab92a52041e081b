/*
 * Returns the colour set's own list, or a static empty one so the reference stays valid.
 */
#include "data/PaintBrushAsset.h"

namespace tintwell {

const std::vector<std::shared_ptr<ColorDescriptor>>& PaintBrushAsset::GetAllColors() const {
    static const std::vector<std::shared_ptr<ColorDescriptor>> none;
    return colorsAsset ? colorsAsset->colors : none;
}

} // namespace tintwell
