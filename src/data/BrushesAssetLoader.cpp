#include "data/BrushesAssetLoader.h"

#include "data/AssetFolder.h"
#include "data/PaintBrushAssetLoader.h"
#include "engine/core/Scene.h"
#include "painting/ShaderBasedBrush.h"

#include <algorithm>

namespace tintwell {

namespace {

engine::Object* BrushTemplate(AssetFolder& assets, engine::Scene& scene, engine::Object* parent,
                              const engine::ShaderRegistry& shaders, ColorsAssetsByPath& colorSets,
                              const JsonNode& node) {
    node.ExpectOnly({"name", "brushAsset"});
    const JsonNode assetField = node["brushAsset"];
    auto brushAsset = LoadPaintBrushAsset(assets, shaders, colorSets, assetField.String(), &assetField);
    engine::Object* object = scene.CreateObject(node["name"].String(), parent);
    // A template never wakes; the brush factory's copies do.
    object->SetActive(false);
    object->AddComponent<ShaderBasedBrush>()->brushAsset = std::move(brushAsset);
    return object;
}

} // namespace

std::shared_ptr<BrushesAsset> LoadBrushesAsset(AssetFolder& assets, engine::Scene& scene,
                                               engine::Object* templatesParent,
                                               const engine::ShaderRegistry& shaders,
                                               ColorsAssetsByPath& colorSets, std::string_view path) {
    const auto document = assets.ReadJson(path);
    const JsonNode catalogue = document->Root();
    catalogue.ExpectOnly({"brushesDescriptors"});
    auto brushes = std::make_shared<BrushesAsset>();
    try {
        for (const JsonNode& entry : catalogue["brushesDescriptors"].Elements()) {
            entry.ExpectOnly({"isDefault", "brushIcon", "brushTemplate"});
            auto descriptor = std::make_shared<BrushDescriptor>();
            descriptor->isDefault = entry["isDefault"].Bool();
            descriptor->brushIcon = assets.LoadTexture(entry["brushIcon"]);
            const JsonNode templateNode = entry["brushTemplate"];
            const std::string name = templateNode["name"].String();
            if (name.empty())
                templateNode["name"].Fail("must not be empty");
            if (std::any_of(
                    brushes->brushesDescriptors.begin(), brushes->brushesDescriptors.end(),
                    [&](const auto& other) { return other->brushTemplate->GetObject().Name() == name; }))
                templateNode["name"].Fail("repeats the brush \"" + name + "\"");
            engine::Object* object =
                BrushTemplate(assets, scene, templatesParent, shaders, colorSets, templateNode);
            descriptor->brushTemplate = object->GetComponent<BrushBase>();
            brushes->brushesDescriptors.push_back(std::move(descriptor));
        }
    } catch (...) {
        for (const auto& descriptor : brushes->brushesDescriptors)
            scene.Destroy(&descriptor->brushTemplate->GetObject());
        throw;
    }
    return brushes;
}

} // namespace tintwell
