#pragma once

#include "data/ColorDescriptor.h"

#include <memory>
#include <vector>

namespace tintwell {

// An authored colour set, in palette order; several brush assets may share one.
struct ColorsAsset {
    std::vector<std::shared_ptr<ColorDescriptor>> colors;
};

} // namespace tintwell
