#pragma once

#include "data/CategoryDescriptor.h"

#include <string_view>
#include <vector>

namespace tintwell {

class AssetFolder;

// Reads the categories in carousel order with their pictures, music and animation. Throws
// AssetLoadError, also when a displayOrder is not the entry's position or a key repeats.
std::vector<CategoryDescriptor> LoadCategories(AssetFolder& assets,
                                               std::string_view path = "categories.json");

} // namespace tintwell
