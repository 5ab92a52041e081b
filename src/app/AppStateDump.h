#pragma once

#include "engine/core/Handle.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class PreferenceStore;
class Scene;
} // namespace engine

namespace tintwell {

class BrushFactory;
class ColorsPaletteController;
class DialogController;
class GalleryController;
class HUDController;
class LoaderController;
class MainMenuController;
class PaintController;
class TermsAndConditionController;

// The app's part of the automation state dump: which screens are shown, the menu's categories, the
// open drawing with its brush and colour, the gallery's tiles and the stored preferences.
struct AppStateDump {
    engine::Handle<TermsAndConditionController> terms;
    engine::Handle<MainMenuController> menu;
    engine::Handle<GalleryController> gallery;
    engine::Handle<HUDController> hud;
    engine::Handle<PaintController> paint;
    engine::Handle<BrushFactory> brushFactory;
    engine::Handle<ColorsPaletteController> colorsPalette;
    engine::Handle<DialogController> dialog;
    engine::Handle<LoaderController> loader;
    std::shared_ptr<const engine::PreferenceStore> preferences;

    void Write(nlohmann::json& state) const;
    // Adds the dump to the scene's automation state dump.
    static void Install(engine::Scene& scene, AppStateDump dump);
};

} // namespace tintwell
