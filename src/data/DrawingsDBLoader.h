#pragma once

#include "data/DrawingsDB.h"

#include <future>
#include <memory>
#include <string_view>

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace tintwell {

class AssetFolder;

// The drawing catalogue and every template file it names (the start's longest reading), read on other
// threads from when it is made while the caller loads other assets; a failure waits for
// LoadDrawingsDB. Destroying it waits for the reading, which the folder must outlive.
class DrawingsDBFiles {
public:
    explicit DrawingsDBFiles(const AssetFolder& assets, std::string_view path = "drawings.json");
    DrawingsDBFiles(DrawingsDBFiles&&) noexcept;
    ~DrawingsDBFiles();

    struct Read;

private:
    friend DrawingsDB LoadDrawingsDB(AssetFolder&, engine::Scene&, engine::Object*, DrawingsDBFiles);
    std::future<std::unique_ptr<Read>> reading;
};

// Loads every artwork template of the catalogue under `templatesParent`.
// Throws AssetLoadError for a broken catalogue or template, or for two templates of the same name.
DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          DrawingsDBFiles files);
// The same, reading the catalogue now.
DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          std::string_view path = "drawings.json");

} // namespace tintwell
