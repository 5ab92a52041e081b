#pragma once

#include "data/BrushesAsset.h"
#include "data/ColorsAssetLoader.h"

#include <memory>
#include <string_view>

namespace engine {
class ShaderRegistry;
} // namespace engine

namespace tintwell {

class AssetFolder;

// Reads the brush catalogue: for every entry its icon, its name and its brush asset; the templates are
// the brush factory's to make. Colour sets are shared through `colorSets`. Throws AssetLoadError, also
// for two brushes of the same name.
std::shared_ptr<BrushesAsset> LoadBrushesAsset(AssetFolder& assets, const engine::ShaderRegistry& shaders,
                                               ColorsAssetsByPath& colorSets,
                                               std::string_view path = "brushes/brushes.json");

} // namespace tintwell
