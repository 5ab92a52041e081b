/*
 * Builds the screens a grown-up may need and joins them to the HUD and the main menu. The parental
 * gate comes first, because the rate-us flow, the cross-promotion, the HUD and the corner are each
 * handed a pointer to it. The optional links follow and are stored in the HUD before its layout is
 * reapplied, since that layout looks there to see whether it must leave room for them. The corner
 * comes last, with its delete dialog, time-lapse export and lock button. The results leave as
 * handles, which the state dump tests each time it runs.
 */
#include "app/GrownUpsLayer.h"

#include "app/AppTheme.h"
#include "app/Binding.h"
#include "app/GrownUpsBuilder.h"
#include "app/HudBuilder.h"
#include "app/HudLinksBuilder.h"
#include "app/ParentalGateBuilder.h"
#include "app/WidgetFactory.h"
#include "data/ShippedAssets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "kit/audio/AudioController.h"
#include "kit/layout/AdaptiveLayout.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "screens/CrossPromoController.h"
#include "screens/DialogBuilder.h"
#include "screens/DialogController.h"
#include "screens/GrownUpsController.h"
#include "screens/HUDController.h"
#include "screens/ParentalGateController.h"
#include "screens/RateUsController.h"
#include "screens/TermsAndConditionController.h"
#include "screens/TimeLapseExportController.h"
#include "services/AppSettings.h"
#include "services/PlayerPrefsController.h"
#include "services/Utilities.h"

namespace tintwell {

namespace {

// Above the clean dialog, below the loader and the terms (which the corner shows again).
enum CanvasOrder { GrownUpsCanvas = 32, GrownUpsDialogCanvas = 34, GateCanvas = 36 };

// Used both to create the lock button and to compute its rectangle in the menu's layout, so the
// two sizes agree.
constexpr float LockButtonSize = 80;

std::shared_ptr<engine::Sprite> IconSprite(const ShippedAssets& shipped, std::string_view icon) {
    return tintwell::Sprite(shipped.ui.Icon(icon));
}

// Builds two dialogs on the same canvas, the question and the feedback form, and one controller
// that holds both. The references returned and stored here point to components of scene objects,
// so nothing in this function has to outlive the call.
RateUsController& BuildRateUs(const GrownUpsLayerInputs& in, engine::RectTransform& canvas,
                              ParentalGateController& gate, std::string ratingUrl) {
    DialogLayout question;
    question.name = "RateUsDialog";
    question.picture = IconSprite(in.shipped, "Star");
    question.message = "Do you like Tintwell? A rating helps us a lot.";
    question.buttons = {{"RateUsNotNowButton", IconSprite(in.shipped, "Back"), AppTheme::ToggleFace},
                        {"RateUsRateButton", IconSprite(in.shipped, "Star"), AppTheme::UndoFace}};
    DialogController& dialog = BuildDialog(canvas, in.screenWidgets, question);
    DialogLayout feedback;
    feedback.name = "FeedbackForm";
    feedback.message = "Thank you! Write to us about what would make Tintwell better.";
    feedback.buttons = {{"FeedbackOkButton", IconSprite(in.shipped, "Done"), AppTheme::DoneFace}};
    DialogController& form = BuildDialog(canvas, in.screenWidgets, feedback);

    // The controller is a component of the question dialog's own object, so it goes when that
    // dialog goes.
    auto* rateUs = dialog.GetObject().AddComponent<RateUsController>();
    rateUs->playerPrefsController = &in.prefs;
    rateUs->ratingURL = std::move(ratingUrl);
    rateUs->rateUsDialog = &dialog;
    rateUs->feedBackForm = &form;
    rateUs->parentalGateController = &gate;
    return *rateUs;
}

// Puts the exporter on the same object as the corner's controller and connects it to the corner's
// widgets. The controller and the three time-lapse buttons must already be set in corner, as they
// are dereferenced without a check.
TimeLapseExportController& BindTimeLapse(const GrownUpsLayerInputs& in, const GrownUpsParts& corner) {
    engine::Object& root = corner.controller->GetObject();
    auto* timeLapse = root.AddComponent<TimeLapseExportController>();
    // Brushes of its own, out of sight, so that the painting screen's never change.
    engine::Object* brushes = root.GetScene().CreateObject("TimeLapseBrushes");
    brushes->SetActive(false);
    auto* factory = brushes->AddComponent<BrushFactory>();
    // Only the set of brushes is taken over from the painting screen. If that screen has no brush
    // factory, the new one keeps the availableBrushes it was created with.
    if (const BrushFactory* painting = in.paint.brushFactory.Get())
        factory->availableBrushes = painting->availableBrushes;
    timeLapse->brushFactory = factory;
    timeLapse->paintController = &in.paint;
    timeLapse->drawingsDB = in.drawings;
    timeLapse->dataFolder = in.dataFolder;
    timeLapse->pageLabel = corner.timeLapsePage;
    timeLapse->statusText = corner.timeLapseStatus;
    timeLapse->previousButton = corner.timeLapsePrevious;
    timeLapse->nextButton = corner.timeLapseNext;
    timeLapse->saveButton = corner.timeLapseSave;
    Bind(corner.timeLapsePrevious->onClick, timeLapse,
         [](TimeLapseExportController& t) { t.ChoosePrevious(); });
    Bind(corner.timeLapseNext->onClick, timeLapse, [](TimeLapseExportController& t) { t.ChooseNext(); });
    Bind(corner.timeLapseSave->onClick, timeLapse, [](TimeLapseExportController& t) { t.ExportChosen(); });
    return *timeLapse;
}

// Builds the corner, fills in its controller, connects the widgets and adds the lock button that
// opens it. The same link map serves to create the buttons and, further down, to find the address
// of each, so both sides must use the same names.
GrownUpsController& BuildCorner(const GrownUpsLayerInputs& in, ParentalGateController& gate,
                                engine::RectTransform& dialogCanvas) {
    const AppSettings::Links links = in.settings.OutsideLinks();
    GrownUpsLook look;
    look.font = in.shipped.ui.font.string();
    look.closeIcon = IconSprite(in.shipped, "Back");
    look.leftHandedOn = IconSprite(in.shipped, "Done");
    // The off state has no picture of its own; the tick appears only for on.
    look.leftHandedOff = nullptr;
    GrownUpsParts corner =
        BuildGrownUps(in.makeCanvas("GrownUpsCanvas", GrownUpsCanvas), in.widgets, in.shapes, look, links);
    DialogLayout confirm;
    confirm.name = "GrownUpsDeleteDialog";
    confirm.picture = IconSprite(in.shipped, "Clean");
    confirm.message = "Delete every painting on this device? This cannot be undone.";
    confirm.buttons = {{"GrownUpsDeleteConfirmButton", IconSprite(in.shipped, "Clean"), AppTheme::CleanFace},
                       {"GrownUpsDeleteCancelButton", IconSprite(in.shipped, "Back"), AppTheme::ToggleFace}};

    GrownUpsController& controller = *corner.controller;
    controller.parentalGateController = &gate;
    controller.playerPrefsController = &in.prefs;
    controller.audioController = &in.audio;
    controller.termsAndConditionController = &in.terms;
    // This dialog goes on the separate dialog canvas, order 34, so that it lies over the corner at
    // 32 and still under the gate at 36.
    controller.deleteDialog = &BuildDialog(dialogCanvas, in.screenWidgets, confirm);
    controller.drawingsDB = in.drawings;
    controller.dataFolder = in.dataFolder;
    controller.musicVolumeSlider = corner.musicVolume;
    controller.effectsVolumeSlider = corner.effectsVolume;
    controller.leftHandedToggle = corner.leftHanded;
    // BuildGrownUpsLayer reads this field back to fill its own time-lapse handle, so it has to be
    // set before this function returns.
    controller.timeLapseExport = &BindTimeLapse(in, corner);

    Bind(corner.closeButton->onClick, &controller, [](GrownUpsController& c) { c.Close(); });
    Bind(corner.quitButton->onClick, &controller, [](GrownUpsController& c) { c.Quit(); });
    controller.paintController = &in.paint;
    Bind(corner.musicVolume->onValueChanged, &controller,
         [](GrownUpsController& c, float v) { c.SetMusicVolume(v); });
    Bind(corner.effectsVolume->onValueChanged, &controller,
         [](GrownUpsController& c, float v) { c.SetEffectsVolume(v); });
    Bind(corner.leftHanded->onValueChanged, &controller,
         [](GrownUpsController& c, bool on) { c.SetLeftHanded(on); });
    // A second listener on the same event as SetLeftHanded above: one change of the toggle both
    // stores the choice and plays the sound.
    in.widgets.BindPressSound(corner.leftHanded->onValueChanged);
    Bind(corner.termsButton->onClick, &controller, [](GrownUpsController& c) { c.ShowTerms(); });
    Bind(corner.deleteButton->onClick, &controller, [](GrownUpsController& c) { c.DeleteAllPaintings(); });
    // The address is copied into the handler because links is a local that is gone by the time a
    // button is pressed. A button whose name is not in the map makes at() throw here, during
    // building. The presses go to the HUD, not to the corner's controller, and the HUD was given
    // the gate before this function was called.
    for (const auto& [name, button] : corner.linkButtons)
        Bind(button->onClick, in.hud.hud, [url = links.at(name)](HUDController& h) { h.OpenURL(url); });

    // Created at the centre of the menu panel; the layout below moves it. A panel without an
    // AdaptiveLayout leaves it at the centre.
    engine::Button& lock =
        in.widgets.IconButton(in.menuPanel, "GrownUpsButton", IconSprite(in.shipped, "Lock"),
                              AppTheme::ToggleFace, LockButtonSize, {0.5f, 0.5f}, {0, 0});
    // At the top left of the safe area, across from the mute toggles.
    if (auto* layout = in.menuPanel.GetComponent<AdaptiveLayout>())
        layout->Place(engine::RectTransform::Of(lock.GetObject()), [](const LayoutFrame& frame) {
            const engine::Rect& s = frame.safe;
            // Rectangles are measured from their bottom-left corner, so the button's own height is
            // taken off as well as the margin. With a safe area whose top is at 1000 and a margin
            // m, the button spans 920 - m to 1000 - m.
            return engine::Rect{s.x + AppTheme::Margin, s.yMax() - AppTheme::Margin - LockButtonSize,
                                LockButtonSize, LockButtonSize};
        });
    Bind(lock.onClick, &controller, [](GrownUpsController& c) { c.Open(); });
    // Comes after the preferences and the audio controller are set above. Calling it here applies
    // the stored volumes while the layer is being built, without waiting for the corner to be
    // opened.
    controller.ApplyStoredVolumes();
    return controller;
}

} // namespace

// Expects a finished HUD in inputs.hud: the hud pointer is dereferenced at once, while its layout
// may be null.
GrownUpsLayer BuildGrownUpsLayer(const GrownUpsLayerInputs& in) {
    GrownUpsLayer layer;
    ParentalGateLook gateLook;
    gateLook.font = in.shipped.ui.font.string();
    gateLook.deleteIcon = IconSprite(in.shipped, "Undo");
    gateLook.closeIcon = IconSprite(in.shipped, "Back");
    gateLook.wrongAnswer = in.shipped.Animation("ParentalGateWrongAnswer");
    ParentalGateController& gate =
        BuildParentalGate(in.makeCanvas("GateCanvas", GateCanvas), in.widgets, gateLook);
    layer.gate = &gate;
    // Shared by the rate-us dialogs and the corner's delete dialog, so it is made even when there
    // is no rating address.
    engine::RectTransform& dialogCanvas = in.makeCanvas("GrownUpsDialogCanvas", GrownUpsDialogCanvas);

    HUDController& hud = *in.hud.hud;
    // Set whether or not the two optional links exist, because the corner's link buttons also open
    // their addresses through the HUD.
    hud.parentalGateController = &gate;
    HudLinksLook linksLook{IconSprite(in.shipped, "Star"), IconSprite(in.shipped, "Gift"),
                           in.shipped.Animation("CrossPromoShown")};
    // Without an address neither the dialogs nor the button are built, and the pointers in the HUD
    // and the layer stay unset. The HUD's layout takes the button pointer as a sign that links are
    // present.
    if (std::optional<std::string> ratingUrl = in.settings.RatingUrl()) {
        RateUsController& rateUs = BuildRateUs(in, dialogCanvas, gate, *ratingUrl);
        hud.rateUsController = &rateUs;
        hud.rateUsBtn = &BuildRateUsButton(in.hud, in.widgets, linksLook);
        layer.rateUs = &rateUs;
    }
    if (std::optional<std::string> crossPromoJson = in.settings.CrossPromoDefault()) {
        CrossPromoController& crossPromo = BuildCrossPromoArea(in.hud, in.widgets, linksLook);
        crossPromo.defaultCrossPromoJson = *crossPromoJson;
        crossPromo.parentalGateController = &gate;
        // This pointer is the other sign of links for the HUD's layout, so it must be set before
        // the Reapply below.
        hud.crossPromoController = &crossPromo;
        layer.crossPromo = &crossPromo;
    }
    // The painting screen makes room for the links it now has.
    if (in.hud.layout)
        in.hud.layout->Reapply();
    layer.grownUps = &BuildCorner(in, gate, dialogCanvas);
    layer.timeLapse = layer.grownUps->timeLapseExport;
    return layer;
}

// The hook keeps its own copy of the layer. Its members are handles, so each is checked on every
// dump, and a screen that was never built is reported as not shown.
void InstallGrownUpsStateDump(engine::Scene& scene, GrownUpsLayer layer) {
    engine::StateDump::Of(scene).AddDumpHook([layer](nlohmann::json& state) {
        const ParentalGateController* gate = layer.gate.Get();
        // Worked out once, so that screens.gate and the details under "gate" agree: the details
        // are null exactly when the flag is false.
        const bool gateShown = gate && gate->IsShowing();
        state["screens"]["gate"] = gateShown;
        state["screens"]["rateUs"] = layer.rateUs && layer.rateUs->IsAskingToRateUs();
        state["screens"]["grownUps"] = layer.grownUps && layer.grownUps->IsShown();
        state["gate"] = gateShown ? nlohmann::json{{"words", gate->RequestedWords()},
                                                   {"entered", gate->UserEnteredNumber()}}
                                  : nlohmann::json(nullptr);
        // Without an exporter the "timeLapse" key is not written by this hook, unlike "gate",
        // which is then null.
        if (const TimeLapseExportController* timeLapse = layer.timeLapse.Get()) {
            // Indexed by the number behind CurrentState(), so 2 gives "saved". The enum's values
            // must stay 0 to 3 in this order; a new state needs a name here too, or the lookup
            // runs past the array.
            static constexpr const char* States[] = {"idle", "working", "saved", "failed"};
            const std::string chosen = timeLapse->Chosen();
            state["timeLapse"] = {
                {"pages", timeLapse->Pages()},
                {"chosen", chosen.empty() ? nlohmann::json(nullptr) : nlohmann::json(chosen)},
                {"state", States[static_cast<int>(timeLapse->CurrentState())]},
                {"file", timeLapse->SavedFile().empty() ? nlohmann::json(nullptr)
                                                        : nlohmann::json(timeLapse->SavedFile().string())}};
        }
    });
}

} // namespace tintwell
