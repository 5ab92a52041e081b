#pragma once

#include "data/BrushDescriptor.h"

#include <memory>
#include <vector>

namespace tintwell {

// The authored brush catalogue, in palette order. Brush names are unique within it.
struct BrushesAsset {
    std::vector<std::shared_ptr<BrushDescriptor>> brushesDescriptors;
    // Remembered in memory for the app run; none at start.
    std::shared_ptr<BrushDescriptor> PrefferedBrush;
};

} // namespace tintwell
