#pragma once

#include "data/DrawingsDB.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class DataFolder;
class Object;
class RectTransform;
class Scene;
} // namespace engine

namespace tintwell {

class AppSettings;
class AudioController;
class CrossPromoController;
class GrownUpsController;
class HUDController;
class PaintController;
class ParentalGateController;
class PlayerPrefsController;
class RateUsController;
struct ScreenWidgets;
class ShapeSprites;
struct ShippedAssets;
class TermsAndConditionController;
class TimeLapseExportController;
class WidgetFactory;
struct HudParts;

// What the grown-ups' layer is built on: the screens and services it joins.
struct GrownUpsLayerInputs {
    const AppSettings& settings;
    const ShippedAssets& shipped;
    WidgetFactory& widgets;
    const ScreenWidgets& screenWidgets;
    ShapeSprites& shapes;
    // Makes a root canvas with a name and a sorting order.
    std::function<engine::RectTransform&(std::string, int)> makeCanvas;
    PlayerPrefsController& prefs;
    AudioController& audio;
    TermsAndConditionController& terms;
    const HudParts& hud;
    // The main menu's panel, where the lock button goes.
    engine::Object& menuPanel;
    std::shared_ptr<const DrawingsDB> drawings;
    std::shared_ptr<const engine::DataFolder> dataFolder; // where the paintings are saved
    // The painting screen, whose recordings the corner's time-lapse plays again.
    PaintController& paint;
};

struct GrownUpsLayer {
    engine::Handle<ParentalGateController> gate;
    engine::Handle<RateUsController> rateUs;         // none without a rating address
    engine::Handle<CrossPromoController> crossPromo; // none without a cross-promotion address
    engine::Handle<GrownUpsController> grownUps;
    engine::Handle<TimeLapseExportController> timeLapse;
};

// Builds the parental gate, the rate-us flow, the cross-promotion area, the grown-ups' corner with its
// lock button "GrownUpsButton" on the main menu, and the links, and wires them into the HUD. Every
// outside address opens only through the system's URL handler, behind the gate.
GrownUpsLayer BuildGrownUpsLayer(const GrownUpsLayerInputs& inputs);

// Adds "gate", "timeLapse" and screens.gate, screens.rateUs, screens.grownUps to the state dump; after
// the app's own part, which makes "screens".
void InstallGrownUpsStateDump(engine::Scene& scene, GrownUpsLayer layer);

} // namespace tintwell
