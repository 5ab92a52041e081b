#pragma once

#include "data/BrushesAsset.h"
#include "data/ColorsAssetLoader.h"

#include <memory>
#include <string_view>

namespace engine {
class Object;
class Scene;
class ShaderRegistry;
} // namespace engine

namespace tintwell {

class AssetFolder;

// Reads the brush catalogue: for every entry its icon, and as its template an inactive object named
// after the brush, under `templatesParent`, carrying a ShaderBasedBrush with the brush's asset. Colour
// sets are shared through `colorSets`. Throws AssetLoadError, also for two brushes of the same name;
// the templates made so far are destroyed then.
std::shared_ptr<BrushesAsset> LoadBrushesAsset(AssetFolder& assets, engine::Scene& scene,
                                               engine::Object* templatesParent,
                                               const engine::ShaderRegistry& shaders,
                                               ColorsAssetsByPath& colorSets,
                                               std::string_view path = "brushes/brushes.json");

} // namespace tintwell
