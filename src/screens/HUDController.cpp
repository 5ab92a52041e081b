/*
 * Connects the painting screen's buttons and palettes to the painting, reveal, gallery and rating
 * controllers. Choosing a brush brings up its colour set with the colour last used there, and Done
 * saves the page, closes it and returns to the gallery. isLeaving is raised for the whole of Done,
 * and undo, clean, replay and reveal refuse to act meanwhile. Update compares the replay and
 * reveal state with what is visible and corrects the buttons, so the actions themselves do not
 * switch them. After a wait, handles are read again before use.
 */
#include "screens/HUDController.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/ScreenSaver.h"
#include "engine/services/UrlHandler.h"
#include "engine/ui/Button.h"
#include "kit/animated/Animated.h"
#include "kit/palettes/BrushesPaletteController.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "kit/palettes/PaletteBrushItem.h"
#include "kit/palettes/PaletteColorItem.h"
#include "painting/BrushBase.h"
#include "painting/PaintController.h"
#include "screens/CrossPromoController.h"
#include "screens/DialogController.h"
#include "screens/GalleryController.h"
#include "screens/LoaderController.h"
#include "screens/MagicRevealController.h"
#include "screens/ParentalGateController.h"
#include "screens/RateUsController.h"
#include "screens/ScreenPictures.h"

#include <exception>
#include <string>

namespace tintwell {

// Listeners are added without clearing earlier ones, so a second call would make each press act
// twice. They capture this, so the controller has to outlive the events it listens to.
void HUDController::Initialize(bool isConnecetedToInternet) {
    if (BrushesPaletteController* brushes = brushesPalette.Get())
        brushes->onItemSelected.AddListener([this](PaletteBrushItem* item) { OnBrushSelectedAsync(item); });
    if (ColorsPaletteController* colors = colorsPalette.Get())
        colors->onItemSelected.AddListener([this](PaletteColorItem* item) { OnColorSelected(item); });
    if (engine::Button* done = doneBtn.Get())
        done->onClick.AddListener([this] { OnDonePressedAsync(); });
    if (engine::Button* rateUs = rateUsBtn.Get())
        rateUs->onClick.AddListener([this] { AskToRateUsAsync(); });
    // Only notes the wish; the question itself waits until LeaveDrawingAsync has closed the page.
    // Subscribed before the rate-us controller is initialised below, so an event raised from there
    // on is not missed.
    if (RateUsController* rateUs = rateUsController.Get())
        rateUs->ShouldRateUsAfterPlayingABit.AddListener([this] { shouldRateUsAfterHeFinisDrawing = true; });
    if (engine::Button* replay = replayBtn.Get())
        replay->onClick.AddListener([this] { Replay(); });
    if (engine::Button* wand = magicWandBtn.Get())
        wand->onClick.AddListener([this] { ToggleMagicReveal(); });
    if (engine::Button* blocker = replayBlocker.Get())
        blocker->onClick.AddListener([this] {
            if (PaintController* paint = paintController.Get())
                paint->StopReplay();
        });
    if (LoaderController* loader = loaderController.Get())
        loader->Initialize();
    if (CrossPromoController* crossPromo = crossPromoController.Get())
        crossPromo->Initialize();
    if (RateUsController* rateUs = rateUsController.Get())
        rateUs->Initialize();
    isConnectedToTheInternet = isConnecetedToInternet;
}

engine::Task<> HUDController::AskToRateUsAsync() {
    // Skipped while the question is already up, so tapping the button repeatedly does not ask
    // twice.
    if (RateUsController* rateUs = rateUsController.Get(); rateUs && !rateUs->IsAskingToRateUs())
        co_await rateUs->AskToRateUsAsync(0);
}

void HUDController::OpenURL(std::string url) {
    OpenURLAsync(std::move(url));
}

// The address is taken by value, so the coroutine keeps its own copy while the gate is open and
// the caller's string may be gone.
engine::Task<> HUDController::OpenURLAsync(std::string url) {
    if (ParentalGateController* gate = parentalGateController.Get())
        if (!co_await gate->VerifyParentAsync())
            co_return;
    engine::UrlHandler::Of(GetScene()).OpenURL(url);
}

void HUDController::ShowCrossPromo() {
    if (CrossPromoController* crossPromo = crossPromoController.Get())
        crossPromo->ChangeVisiblity(true);
}

void HUDController::HideCrossPromo() {
    if (CrossPromoController* crossPromo = crossPromoController.Get())
        crossPromo->ChangeVisiblity(false);
}

// The button's animation is started but not awaited, so leaving begins at once. Index 1 is played,
// hence the check for more than one entry.
engine::Task<> HUDController::OnDonePressedAsync() {
    if (engine::Button* done = doneBtn.Get())
        if (Animated* animated = done->GetComponent<Animated>();
            animated && animated->animationAsset.size() > 1)
            animated->Animate(1);
    co_await DoneAsync();
}

void HUDController::Replay() {
    PaintController* paint = paintController.Get();
    if (paint && !isLeaving)
        paint->ReplayAsync();
}

void HUDController::ToggleMagicReveal() {
    MagicRevealController* reveal = magicReveal.Get();
    const PaintController* paint = paintController.Get();
    // Covers both directions: a reveal can neither begin nor be ended from the wand during a
    // replay or while Done is at work.
    if (!reveal || isLeaving || (paint && paint->IsReplaying()))
        return;
    if (reveal->IsRevealing())
        reveal->EndReveal();
    else
        reveal->Reveal();
}

bool HUDController::IsRevealing() const {
    const MagicRevealController* reveal = magicReveal.Get();
    return reveal && reveal->IsRevealing();
}

// Works out each control's visibility from the current state every time, so a replay or reveal
// that ends by itself is noticed without an event. SetActive is called only where the state
// differs from the wanted one.
void HUDController::Update() {
    const PaintController* paint = paintController.Get();
    const bool playing = paint && paint->IsReplaying();
    const bool revealing = IsRevealing();
    if (engine::Button* wand = magicWandBtn.Get()) {
        const MagicRevealController* reveal = magicReveal.Get();
        if (const bool offered = reveal && reveal->CanReveal() && !playing;
            wand->GetObject().ActiveSelf() != offered)
            wand->GetObject().SetActive(offered);
    }
    if (engine::Object* marker = magicWandMarker.Get(); marker && marker->ActiveSelf() != revealing)
        marker->SetActive(revealing);
    // These controls are wanted exactly when no reveal runs, so an active state equal to revealing
    // is the wrong one: shown during a reveal, or hidden outside it.
    for (const engine::Handle<engine::Object>& control : paintingControls)
        if (engine::Object* object = control.Get(); object && object->ActiveSelf() == revealing)
            object->SetActive(!revealing);
    // Offered only when a replay could start now: the page has one, none is playing, no reveal is
    // open and Done is not running.
    if (engine::Button* replay = replayBtn.Get())
        if (const bool offered = paint && !playing && !isLeaving && !revealing && paint->HasReplay();
            replay->GetObject().ActiveSelf() != offered)
            replay->GetObject().SetActive(offered);
    // Bound to the playing state alone, so it disappears both when a tap stops the replay and when
    // the replay reaches its end.
    if (engine::Button* blocker = replayBlocker.Get();
        blocker && blocker->GetObject().ActiveSelf() != playing)
        blocker->GetObject().SetActive(playing);
}

void HUDController::ShowHUD() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);
    // A child painting slowly must not watch the screen go dark; everywhere else it may.
    engine::ScreenSaver::Of(GetScene()).SetHeldOff(true);
    if (BrushesPaletteController* brushes = brushesPalette.Get())
        brushes->Show();
    if (ColorsPaletteController* colors = colorsPalette.Get())
        colors->Show();
}

void HUDController::HideHUD() {
    if (engine::Object* panel = mainPanel.Get()) {
        panel->SetActive(false);
        ReleaseScreenPictures(*panel);
    }
    // Undoes the hold set by ShowHUD. Start calls HideHUD too, so the app begins with the screen
    // saver allowed.
    engine::ScreenSaver::Of(GetScene()).SetHeldOff(false);
    if (BrushesPaletteController* brushes = brushesPalette.Get())
        brushes->Hide();
    if (ColorsPaletteController* colors = colorsPalette.Get())
        colors->Hide();
}

bool HUDController::IsShown() const {
    engine::Object* panel = mainPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

engine::Task<> HUDController::OnBrushSelectedAsync(PaletteBrushItem* selectedBrushItem) {
    ColorsPaletteController* colors = colorsPalette.Get();
    if (!selectedBrushItem || !colors || !selectedBrushItem->ItemData)
        co_return;
    BrushBase* brush = selectedBrushItem->ItemData->brushTemplate.Get();
    if (!brush)
        co_return;
    // Choosing a brush goes back to painting.
    if (MagicRevealController* reveal = magicReveal.Get())
        reveal->EndReveal();
    // The palette is rebuilt only when the colour set changes, or when there is no earlier brush
    // to compare with. Between two brushes of one set, only the current brush is switched and the
    // palette stays as it is.
    if (!lastSelectedBrushTemplate || !AreSharingSameColors(brush, lastSelectedBrushTemplate.Get()))
        colors->PopulatePalette(brush, true);
    else
        colors->CurrentBrush = brush;
    // Null when no colour has been chosen for this set in this run, or when the brush has no
    // asset.
    std::shared_ptr<ColorDescriptor> colour =
        brush->brushAsset ? LastSelectedColor(brush->brushAsset->colorsAsset) : nullptr;
    // Held, not pointed to: the brush may go while the colour is chosen.
    const engine::Handle<BrushBase> chosen = brush;
    co_await colors->SelectPaletteColorAsync(std::move(colour));
    // Kept for the set comparison at the next choice; being a handle, it reads as null if the
    // brush has gone, and the palette is then rebuilt.
    lastSelectedBrushTemplate = chosen;
}

void HUDController::OnColorSelected(PaletteColorItem* selectedColorItem) {
    ColorsPaletteController* colors = colorsPalette.Get();
    // The colour is filed under the set of the palette's current brush, so the palette must have
    // moved to the new brush before one of its colours is selected. Otherwise the colour would be
    // remembered for the old set.
    BrushBase* brush = colors ? colors->CurrentBrush.Get() : nullptr;
    if (brush && brush->brushAsset)
        SaveLastSelectedColor(selectedColorItem, brush->brushAsset->colorsAsset);
}

void HUDController::SaveLastSelectedColor(PaletteColorItem* selectedColorItem,
                                          const std::shared_ptr<ColorsAsset>& colorsAsset) {
    // One entry per set: a later choice replaces the earlier one. A null set is not stored, so a
    // lookup with null finds nothing.
    if (selectedColorItem && colorsAsset)
        lastSelectedColors[colorsAsset] = selectedColorItem->colorDescriptor;
}

std::shared_ptr<ColorDescriptor>
HUDController::LastSelectedColor(const std::shared_ptr<ColorsAsset>& colorsAsset) const {
    auto found = lastSelectedColors.find(colorsAsset);
    return found == lastSelectedColors.end() ? nullptr : found->second;
}

// Two brushes that both lack a colour set do not count as sharing one, so switching between them
// rebuilds the palette. Checking the first set for null is enough, because equality then covers
// the second.
bool HUDController::AreSharingSameColors(const BrushBase* brush1, const BrushBase* brush2) {
    return brush1 && brush2 && brush1->brushAsset && brush2->brushAsset && brush1->brushAsset->colorsAsset &&
           brush1->brushAsset->colorsAsset == brush2->brushAsset->colorsAsset;
}

void HUDController::Undo() {
    if (PaintController* paint = paintController.Get(); paint && !isLeaving && !IsRevealing())
        paint->Undo();
}

void HUDController::Clean() {
    CleanAsync();
}

engine::Task<> HUDController::CleanAsync() {
    DialogController* dialog = clearDialogController.Get();
    PaintController* paint = paintController.Get();
    // Nothing to wipe, nothing to ask.
    if (!dialog || dialog->IsDisplayed() || isLeaving || IsRevealing() || !paint || !paint->IsPainted())
        co_return;
    // Control returns to the app while the question is open, so what was checked above may no
    // longer hold once the answer comes.
    const int pressed = co_await dialog->ShowDialogAsync();
    if (pressed != 0)
        co_return;
    // Checked again for that reason: the painting controller may have gone, the page may have been
    // closed, or Done may have started.
    if ((paint = paintController.Get()) && paint->CurrentDrawing() && !isLeaving)
        paint->Clean();
}

void HUDController::HideLoader() {
    if (LoaderController* loader = loaderController.Get())
        loader->Hide();
}

engine::Task<> HUDController::DoneAsync() {
    // The flag is tested and raised before the first wait, so a second press cannot slip in
    // between and save the page twice.
    if (isLeaving)
        co_return;
    SetLeaving(true);
    // Errors end here, so the line after the catch runs and the input blocker is lifted; otherwise
    // a failed save would leave the screen unusable.
    try {
        co_await LeaveDrawingAsync();
    } catch (const std::exception& error) {
        GetScene().GetCrashReporter().RecordException(error);
        GetScene().GetCrashReporter().LogLine(DoneFailureLogLine);
    }
    SetLeaving(false);
}

void HUDController::SetLeaving(bool leaving) {
    isLeaving = leaving;
    if (engine::Object* blocker = inputBlocker.Get())
        blocker->SetActive(leaving);
}

// The order matters: save, mark as painted, close the page, rebuild the tile, ask for a rating,
// show the gallery. A page without changes skips the first two steps.
engine::Task<> HUDController::LeaveDrawingAsync() {
    PaintController* paint = paintController.Get();
    // With no page open there is nothing to leave, so neither the gallery nor onDrawingDone is
    // triggered.
    if (!paint || !paint->CurrentDrawing())
        co_return;
    // The reveal is a game: it ends unsaved, and the painting under it is left as usual.
    if (MagicRevealController* reveal = magicReveal.Get())
        reveal->EndReveal();
    if (paint->IsDirty()) {
        co_await paint->SaveDrawingDataAsync();
        // The page can vanish during the save, and the steps below need it. DoneAsync catches and
        // records this exception.
        if (!(paint = paintController.Get()) || !paint->CurrentDrawing())
            throw std::runtime_error("the drawing was closed while it was being saved");
        // Nothing alarming for the child: the page stays open, painted, and the next Done saves again.
        if (!paint->LastSaveLanded())
            co_return;
        // Reached only after a save that landed, so a page is not marked as painted without its
        // saved data. It comes before Clear because the gallery item is looked up from the open
        // drawing.
        if (GalleryController* gallery = galleryController.Get())
            if (const DrawingItem* item =
                    gallery->GetDrawingItemFromArtWorkInstance(*paint->CurrentDrawing()))
                gallery->SetDrawingItemAsUserModified(*item);
    }
    // The closing drawing's name is read before it goes; its object is destroyed
    // with the frame.
    const std::string drawingName = paint->CurrentDrawing()->Name();
    paint->Clear();
    HideHUD();
    // The tile is rebuilt by name after the save, so it can pick up the new thumbnail, and before
    // the gallery is shown.
    if (GalleryController* gallery = galleryController.Get())
        gallery->ReInitializeGalleryItem(drawingName);
    // Asks only if the wish was noted earlier and no question has come up this session. It is
    // awaited, so the gallery appears after the question is settled.
    if (RateUsController* rateUs = rateUsController.Get();
        rateUs && shouldRateUsAfterHeFinisDrawing && !rateUs->WasAskedToRateUsThisSession())
        co_await rateUs->AskToRateUsAsync(0);
    if (GalleryController* gallery = galleryController.Get())
        gallery->ShowComposedInSteps();
    // Fires only when leaving ran to the end, not after a save that did not land. isLeaving is
    // still set while the listeners run, so a DoneAsync call from one of them returns at once.
    onDrawingDone.Invoke();
}

} // namespace tintwell
