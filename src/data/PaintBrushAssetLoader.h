#pragma once

#include "data/ColorsAssetLoader.h"
#include "data/PaintBrushAsset.h"

#include <memory>
#include <string_view>

namespace engine {
class ShaderRegistry;
}

namespace tintwell {

class AssetFolder;
class JsonNode;

// Reads one brush asset. Its draw shader is looked up by name in `shaders`; its colour set comes from
// `colorSets`, so brushes naming the same set share it. Throws AssetLoadError.
std::shared_ptr<PaintBrushAsset> LoadPaintBrushAsset(AssetFolder& assets,
                                                     const engine::ShaderRegistry& shaders,
                                                     ColorsAssetsByPath& colorSets, std::string_view path,
                                                     const JsonNode* referrer = nullptr);

} // namespace tintwell
