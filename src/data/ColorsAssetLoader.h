#pragma once

#include "data/ColorsAsset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tintwell {

class AssetFolder;
class JsonNode;

// Colour sets already loaded, by path: brushes that name the same file share one set.
using ColorsAssetsByPath = std::map<std::string, std::shared_ptr<ColorsAsset>, std::less<>>;

// Reads a colour set with its icons and textures. Throws AssetLoadError.
std::shared_ptr<ColorsAsset> LoadColorsAsset(AssetFolder& assets, std::string_view path,
                                             const JsonNode* referrer = nullptr);
// The set at `path` from `loaded`, loading and keeping it the first time.
std::shared_ptr<ColorsAsset> SharedColorsAsset(AssetFolder& assets, ColorsAssetsByPath& loaded,
                                               const JsonNode& pathField);

} // namespace tintwell
