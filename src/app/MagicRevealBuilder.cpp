/*
 * Builds the magic reveal under the paint controller's object and hands it to the HUD. The reveal
 * controller gets a round mask as its brush and two functions over the drawings catalogue: one
 * tells whether a page has a coloured version, the other loads it under a given parent. A state
 * dump hook reports whether a reveal is running.
 */
#include "app/MagicRevealBuilder.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "data/DrawingsDB.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteMask.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/StateDump.h"
#include "painting/PaintController.h"
#include "screens/HUDController.h"
#include "screens/MagicRevealController.h"
#include "services/Utilities.h"

namespace tintwell {

namespace {

constexpr int StampPixels = 64;
constexpr float StampWorldUnits = 0.8f; // on a page 8.4 units across

// Draws a white disc into an otherwise untouched image and makes it the mask's sprite. The centre
// is (64 - 1) / 2 = 31.5, so the disc is symmetric: pixel (0, 31) is 992.5 from it squared, within
// 32 * 32 = 1024, while the corner (0, 0) at 1984.5 stays out.
engine::SpriteMask& BuildStamp(engine::Object& templates) {
    engine::Image disc(StampPixels, StampPixels);
    const float centre = (StampPixels - 1) / 2.0f, radius = StampPixels / 2.0f;
    for (int y = 0; y < StampPixels; ++y)
        for (int x = 0; x < StampPixels; ++x)
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) <= radius * radius)
                disc.SetPixel(x, y, {255, 255, 255, 255});
    engine::Object* stamp = templates.GetScene().CreateObject("RevealStamp", &templates);
    auto* mask = stamp->AddComponent<engine::SpriteMask>();
    // The last argument is pixels per unit: 64 / 0.8 = 80, which makes the stamp 0.8 units wide.
    mask->sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture>(std::move(disc)),
                               {0, 0, StampPixels, StampPixels}, {0.5f, 0.5f}, StampPixels / StampWorldUnits);
    return *mask;
}

} // namespace

MagicRevealController& BuildMagicReveal(engine::Scene& scene, PaintController& paint, HUDController& hud,
                                        std::shared_ptr<const DrawingsDB> drawings,
                                        const std::filesystem::path& assetsRoot) {
    engine::Object* holder = scene.CreateObject("MagicReveal", &paint.GetObject());
    engine::Object* templates = scene.CreateObject("RevealTemplates", holder);
    // Inactive, so the stamp under it takes no part in the scene as a mask.
    templates->SetActive(false);
    auto* reveal = holder->AddComponent<MagicRevealController>();
    reveal->paintController = &paint;
    reveal->brushMaskTemplate = &BuildStamp(*templates);
    // Holds its own share of the catalogue, which therefore lives as long as the function does. An
    // unknown name counts as having no coloured version.
    reveal->hasColoredVersion = [drawings](const std::string& name) {
        const DrawingItem* item = drawings->GetDrawingItem(name);
        return item && !item->coloredVersion.empty();
    };
    // Returns the loaded root, or null when the page is unknown, has no coloured version or fails
    // to load, so the caller must check the result.
    reveal->loadColoredVersion = [drawings, assetsRoot](const std::string& name,
                                                        engine::Object& parent) -> engine::Object* {
        const DrawingItem* item = drawings->GetDrawingItem(name);
        if (!item || item->coloredVersion.empty())
            return nullptr;
        // A broken asset costs the child this one reveal and leaves a warning; other exceptions
        // pass through.
        try {
            // A folder of its own: the twins' sheet goes with the reveal instead of staying cached.
            AssetFolder folder(assetsRoot);
            return LoadArtworkTemplate(folder, parent.GetScene(), item->coloredVersion, &parent).root;
        } catch (const AssetLoadError& error) {
            Utilities::PrintWarning(error.what());
            return nullptr;
        }
    };
    hud.magicReveal = reveal;
    engine::StateDump::Of(scene).AddDumpHook(
        [reveal = engine::Handle<MagicRevealController>(reveal)](nlohmann::json& state) {
            const MagicRevealController* alive = reveal.Get();
            state["reveal"] = alive && alive->IsRevealing();
        });
    return *reveal;
}

} // namespace tintwell
