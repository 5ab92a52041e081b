#include "data/DrawingsDBLoader.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "engine/core/Scene.h"

namespace tintwell {

namespace {

// Sheets are most of the loading time; they are decoded side by side first. Anything wrong is left
// for the template loader to report.
void PreloadSheets(AssetFolder& assets, const JsonNode& catalogue) {
    std::vector<std::string> sheets;
    try {
        for (const JsonNode& item : catalogue["allDrawings"].Elements()) {
            const auto page = assets.ReadJson(item["artWorkTemplate"].String());
            sheets.push_back(page->Root()["sheet"].String());
        }
    } catch (const AssetLoadError&) {
    }
    assets.PreloadTextures(sheets);
}

} // namespace

DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode catalogue = document->Root();
    catalogue.ExpectOnly({"allDrawings"});
    PreloadSheets(assets, catalogue);
    DrawingsDB db;
    try {
        for (const JsonNode& item : catalogue["allDrawings"].Elements()) {
            item.ExpectOnly({"artWorkTemplate"});
            const JsonNode templateField = item["artWorkTemplate"];
            const std::string templatePath = templateField.String();
            engine::Object* artWork =
                LoadArtworkTemplate(assets, scene, templatePath, templatesParent, &templateField).root;
            db.allDrawings.push_back({artWork});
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
