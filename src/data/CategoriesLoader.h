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

// Reads the one category of the pages made at run time ({"category": {...}}, an entry as in the
// categories file without "displayOrder") to stand at `displayOrder`, after the shipped ones. It is not
// checked against the catalogue: it has no drawings until someone makes one.
CategoryDescriptor LoadRunTimeCategory(AssetFolder& assets, std::string_view path, int displayOrder);

} // namespace tintwell
