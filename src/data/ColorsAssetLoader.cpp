/*
 * Reads colour sets from JSON and lets brushes naming the same file share one set. The shared
 * lookup tries the caller's map first and falls back on the plain loader, which builds a new set
 * whenever it is called.
 */
#include "data/ColorsAssetLoader.h"

#include "data/AssetFolder.h"

namespace tintwell {

std::shared_ptr<ColorsAsset> LoadColorsAsset(AssetFolder& assets, std::string_view path,
                                             const JsonNode* referrer) {
    const auto document = assets.ReadJson(path, referrer);
    const JsonNode set = document->Root();
    set.ExpectOnly({"colors"});
    auto colors = std::make_shared<ColorsAsset>();
    for (const JsonNode& entry : set["colors"].Elements()) {
        entry.ExpectOnly({"colorIcon", "colorIconIsCircular", "isColor", "color", "texture"});
        auto descriptor = std::make_shared<ColorDescriptor>();
        descriptor->colorIcon = assets.LoadTexture(entry["colorIcon"]);
        descriptor->colorIconIsCircular = entry["colorIconIsCircular"].Bool();
        descriptor->isColor = entry["isColor"].Bool();
        descriptor->color = entry["color"].Color();
        // A null texture leaves the descriptor's pointer empty, for a colour with no texture to
        // paint.
        if (const JsonNode texture = entry["texture"]; !texture.IsNull())
            descriptor->texture = assets.LoadTexture(texture);
        colors->colors.push_back(std::move(descriptor));
    }
    return colors;
}

std::shared_ptr<ColorsAsset> SharedColorsAsset(AssetFolder& assets, ColorsAssetsByPath& loaded,
                                               const JsonNode& pathField) {
    const std::string path = pathField.String();
    // Paths are compared as written, so two spellings of one file would give two sets.
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    auto colors = LoadColorsAsset(assets, path, &pathField);
    // Stored only after loading succeeds: a throw above leaves the map unchanged, and a later call
    // reads the file again.
    loaded.emplace(path, colors);
    return colors;
}

} // namespace tintwell
