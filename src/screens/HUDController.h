#pragma once

#include "data/ColorDescriptor.h"
#include "data/ColorsAsset.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "painting/IPaintingHud.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Button;
class Object;
} // namespace engine

namespace tintwell {

class BrushBase;
class BrushesPaletteController;
class ColorsPaletteController;
class CrossPromoController;
class DialogController;
class GalleryController;
class LoaderController;
class MagicRevealController;
class PaintController;
class PaletteBrushItem;
class PaletteColorItem;
class ParentalGateController;
class RateUsController;

// The controls around the open drawing: the two palettes, wired so that every brush shows its own
// colour set with the colour last chosen for that set in this run, and the undo, clean and done buttons.
class HUDController : public engine::ComponentOf<HUDController>, public IPaintingHud {
public:
    static constexpr const char* DoneFailureLogLine =
        "Nothing to log for now, but this exception was not propagated to the store, so this will not "
        "affect our rating.";

    engine::Handle<LoaderController> loaderController;
    engine::Handle<PaintController> paintController;
    engine::Handle<GalleryController> galleryController;
    // Button position 0 confirms the clean.
    engine::Handle<DialogController> clearDialogController;
    engine::Handle<ColorsPaletteController> colorsPalette;
    engine::Handle<BrushesPaletteController> brushesPalette;
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<engine::Button> doneBtn;
    // Shown over the controls and the page from Done until the gallery is up: a tap, stroke or undo
    // then would change a page that is being saved, or open a dialog over the gallery.
    engine::Handle<engine::Object> inputBlocker;
    // Shown on a page whose painting can be played again; the blocker lies over everything during it.
    engine::Handle<engine::Button> replayBtn;
    engine::Handle<engine::Button> replayBlocker;
    // The magic wand among the brushes, shown on a page with coloured twins: it opens the page in reveal
    // mode and back. The painting's own controls (colours, undo, clean) are hidden while it reveals.
    engine::Handle<MagicRevealController> magicReveal;
    engine::Handle<engine::Button> magicWandBtn;
    engine::Handle<engine::Object> magicWandMarker; // shown while it reveals
    std::vector<engine::Handle<engine::Object>> paintingControls;
    engine::Event<> onDrawingDone;
    // The outward-facing controls; each may be absent (no address configured).
    engine::Handle<CrossPromoController> crossPromoController;
    engine::Handle<RateUsController> rateUsController;
    engine::Handle<ParentalGateController> parentalGateController;
    engine::Handle<engine::Button> rateUsBtn;

    // Wires the palettes, the done and rate-us buttons, and initialises the loader, the
    // cross-promotion area and the rate-us flow; once, at start-up.
    void Initialize(bool isConnecetedToInternet);
    void ShowHUD() override;
    virtual void HideHUD();

    engine::Task<> OnBrushSelectedAsync(PaletteBrushItem* selectedBrushItem);
    void OnColorSelected(PaletteColorItem* selectedColorItem);
    void SaveLastSelectedColor(PaletteColorItem* selectedColorItem,
                               const std::shared_ptr<ColorsAsset>& colorsAsset);
    static bool AreSharingSameColors(const BrushBase* brush1, const BrushBase* brush2);

    // Both do nothing while Done leaves the drawing.
    void Undo();
    // Asks first, unless nothing is painted; returns at once.
    void Clean();
    // Leaves the drawing: saves it when it changed, refreshes its tile and shows the gallery. Never
    // throws; a press while a previous one is still saving is ignored.
    engine::Task<> DoneAsync();
    void HideLoader();
    // Opens an outside address once a grown-up passed the gate; returns at once.
    void OpenURL(std::string url);
    void ShowCrossPromo();
    void HideCrossPromo();
    bool ShouldRateUsAfterHeFinisDrawing() const { return shouldRateUsAfterHeFinisDrawing; }
    // Plays the open painting again from a blank page; a tap anywhere stops it.
    void Replay();
    // Opens the open page in reveal mode, or goes back to painting it.
    void ToggleMagicReveal();
    bool IsRevealing() const;

    bool IsShown() const;
    bool IsConnectedToTheInternet() const { return isConnectedToTheInternet; }
    // The colour chosen last for the set in this run, or null.
    std::shared_ptr<ColorDescriptor> LastSelectedColor(const std::shared_ptr<ColorsAsset>& colorsAsset) const;

protected:
    void Start() override { HideHUD(); }
    void Update() override;

private:
    engine::Task<> CleanAsync();
    engine::Task<> LeaveDrawingAsync();
    engine::Task<> OnDonePressedAsync();
    void SetLeaving(bool leaving);
    engine::Task<> OpenURLAsync(std::string url);
    engine::Task<> AskToRateUsAsync();

    engine::Handle<BrushBase> lastSelectedBrushTemplate;
    // Keys compare by the colour set's identity.
    std::map<std::shared_ptr<ColorsAsset>, std::shared_ptr<ColorDescriptor>> lastSelectedColors;
    bool isConnectedToTheInternet = false;
    bool isLeaving = false;
    bool shouldRateUsAfterHeFinisDrawing = false;
};

} // namespace tintwell
