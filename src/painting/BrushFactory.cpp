/*
 * Finds or makes the live brush for a name and makes the templates such brushes are copied from.
 * MakeBrushTemplates has to fill the catalogue first, because SelectBrush passes over entries
 * without a template.
 */
#include "painting/BrushFactory.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "painting/ShaderBasedBrush.h"

#include <stdexcept>

namespace tintwell {

BrushBase* BrushFactory::SelectBrush(const std::string& brushName) {
    const auto pooled = brushesPool.find(brushName);
    // Assigned before the catalogue search, so the throw at the end leaves nothing selected. A
    // pooled handle that yields null counts as a miss, and the new brush then replaces it in the
    // pool.
    selectedBrush = pooled == brushesPool.end() ? nullptr : pooled->second.Get();
    if (BrushBase* brush = selectedBrush.Get())
        return brush;
    if (availableBrushes)
        for (const auto& descriptor : availableBrushes->brushesDescriptors) {
            const BrushBase* brushTemplate = descriptor ? descriptor->brushTemplate.Get() : nullptr;
            // Names must match exactly, and the first matching entry wins when two share a name.
            if (!brushTemplate || brushTemplate->GetObject().Name() != brushName)
                continue;
            BrushBase* live = InstantiateBrushFromTemplate(*brushTemplate);
            live->GetObject().SetName(brushName);
            brushesPool[brushName] = live;
            selectedBrush = live;
            return live;
        }
    throw std::invalid_argument("no brush named \"" + brushName + "\" in the brush catalogue");
}

void BrushFactory::MakeBrushTemplates(const BrushesAsset& catalogue, engine::Scene& scene,
                                      engine::Object* templatesParent) {
    for (const auto& descriptor : catalogue.brushesDescriptors) {
        engine::Object* object = scene.CreateObject(descriptor->brushName, templatesParent);
        // A template never wakes; the factory's copies do.
        object->SetActive(false);
        auto* brush = object->AddComponent<ShaderBasedBrush>();
        brush->brushAsset = descriptor->brushAsset;
        // The catalogue is const but its descriptors are reached through pointers, so this write
        // is seen by whoever shares them, SelectBrush included.
        descriptor->brushTemplate = brush;
    }
}

BrushBase* BrushFactory::InstantiateBrushFromTemplate(const BrushBase& brushTemplate) {
    engine::Object* copy = GetScene().Instantiate(brushTemplate.GetObject(), &GetObject());
    copy->SetName(brushTemplate.GetObject().Name());
    return copy->GetComponent<BrushBase>();
}

} // namespace tintwell
