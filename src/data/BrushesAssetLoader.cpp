/*
 * Builds the brush catalogue from one JSON file, entry by entry in file order. An entry's icon
 * comes from the asset folder and its brush asset from the paint brush loader, which is handed the
 * caller's map of colour sets. The first failure throws out of the whole load, so a partly filled
 * catalogue is never returned.
 */
#include "data/BrushesAssetLoader.h"

#include "data/AssetFolder.h"
#include "data/PaintBrushAssetLoader.h"

#include <algorithm>

namespace tintwell {

std::shared_ptr<BrushesAsset> LoadBrushesAsset(AssetFolder& assets, const engine::ShaderRegistry& shaders,
                                               ColorsAssetsByPath& colorSets, std::string_view path) {
    // The nodes below refer into this document, so it has to live until the last entry is read.
    const auto document = assets.ReadJson(path);
    const JsonNode catalogue = document->Root();
    catalogue.ExpectOnly({"brushesDescriptors"});
    auto brushes = std::make_shared<BrushesAsset>();
    for (const JsonNode& entry : catalogue["brushesDescriptors"].Elements()) {
        entry.ExpectOnly({"isDefault", "brushIcon", "brushTemplate"});
        auto descriptor = std::make_shared<BrushDescriptor>();
        descriptor->isDefault = entry["isDefault"].Bool();
        descriptor->brushIcon = assets.LoadTexture(entry["brushIcon"]);
        const JsonNode templateNode = entry["brushTemplate"];
        templateNode.ExpectOnly({"name", "brushAsset"});
        descriptor->brushName = templateNode["name"].String();
        if (descriptor->brushName.empty())
            templateNode["name"].Fail("must not be empty");
        // Compared exactly, case included, with the entries already added, so the later of two
        // equal names is the one reported.
        if (std::any_of(brushes->brushesDescriptors.begin(), brushes->brushesDescriptors.end(),
                        [&](const auto& other) { return other->brushName == descriptor->brushName; }))
            templateNode["name"].Fail("repeats the brush \"" + descriptor->brushName + "\"");
        const JsonNode assetField = templateNode["brushAsset"];
        descriptor->brushAsset =
            LoadPaintBrushAsset(assets, shaders, colorSets, assetField.String(), &assetField);
        brushes->brushesDescriptors.push_back(std::move(descriptor));
    }
    return brushes;
}

} // namespace tintwell
