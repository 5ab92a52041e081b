#include "data/DrawingsDBLoader.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "engine/core/Scene.h"

namespace tintwell {

DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode catalogue = document->Root();
    catalogue.ExpectOnly({"allDrawings"});
    DrawingsDB db;
    try {
        for (const JsonNode& item : catalogue["allDrawings"].Elements()) {
            item.ExpectOnly({"artWorkTemplate"});
            const JsonNode templateField = item["artWorkTemplate"];
            const std::string templatePath = templateField.String();
            const ArtworkTemplate artwork =
                LoadArtworkTemplate(assets, scene, templatePath, templatesParent, &templateField);
            engine::Object* artWork = artwork.root;
            db.allDrawings.push_back({artWork, artwork.coloredVersion});
            if (db.GetDrawingItem(artWork->Name()) != &db.allDrawings.back())
                templateField.Fail("names a second template called \"" + artWork->Name() + "\"");
        }
    } catch (...) {
        for (const DrawingItem& item : db.allDrawings)
            scene.Destroy(item.artWorkTemplate.Get());
        throw;
    }
    return db;
}

} // namespace tintwell
