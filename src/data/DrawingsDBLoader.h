#pragma once

#include "data/DrawingsDB.h"

#include <string_view>

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace tintwell {

class AssetFolder;

// Reads the drawing catalogue and loads every artwork template it names under `templatesParent`.
// Throws AssetLoadError for a broken catalogue or template, or for two templates of the same name.
DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          std::string_view path = "drawings.json");

} // namespace tintwell
