/*
 * Runs the settings corner: it opens the panel after the parental gate, passes changed settings to
 * the live audio and the stored preferences, and handles deleting all paintings and quitting. The
 * public calls for slow actions start a coroutine and do not wait for it. Flags, or the dialog's
 * own state, keep a second press from starting the same action twice. Collaborators are reached
 * through handles that may be empty, and a step whose collaborator is absent is skipped.
 */
#include "screens/GrownUpsController.h"

#include "engine/core/AppQuit.h"
#include "engine/core/Object.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "kit/audio/AudioController.h"
#include "painting/PaintController.h"
#include "painting/RecordedCommandsFile.h"
#include "screens/DialogController.h"
#include "screens/GalleryController.h"
#include "screens/ParentalGateController.h"
#include "screens/TermsAndConditionController.h"
#include "screens/TimeLapseExportController.h"
#include "services/PlayerPrefsController.h"
#include "services/Utilities.h"

#include <cmath>
#include <exception>

namespace tintwell {

namespace {

// Rounds to the nearest whole percent: 0.678 becomes 68, where a plain cast would cut it to 67.
// ApplyStoredVolumes turns the 68 back into 0.68 at the next start.
int Percent(float volume) {
    return static_cast<int>(std::lround(volume * 100));
}

} // namespace

void GrownUpsController::ApplyStoredVolumes() {
    const PlayerPrefsController* prefs = playerPrefsController.Get();
    AudioController* audio = audioController.Get();
    if (!prefs || !audio)
        return;
    // A volume that was never stored leaves the audio's own value alone. The cast comes before the
    // division because 68 / 100 in integers would be 0.
    if (std::optional<int> music = prefs->MusicVolumePercent())
        audio->SetMusicVolume(static_cast<float>(*music) / 100);
    if (std::optional<int> effects = prefs->EffectsVolumePercent())
        audio->SetEffectsVolume(static_cast<float>(*effects) / 100);
}

void GrownUpsController::Open() {
    OpenAsync();
}

engine::Task<> GrownUpsController::OpenAsync() {
    // isOpening covers the time the gate is up, when the panel is not yet active and IsShown is
    // still false; without it a second press would ask the gate again.
    if (isOpening || IsShown())
        co_return;
    isOpening = true;
    ParentalGateController* gate = parentalGateController.Get();
    // Without a gate nobody can pass, so the corner stays closed.
    const bool passed = gate && co_await gate->VerifyParentAsync();
    // Cleared before the result is looked at, so that a refused attempt does not block the next
    // one.
    isOpening = false;
    if (!passed)
        co_return;
    // The controls and the time-lapse list are brought up to date first, so the panel never
    // appears with old values.
    ShowStoredSettings();
    if (TimeLapseExportController* timeLapse = timeLapseExport.Get())
        timeLapse->Refresh();
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(true);
}

void GrownUpsController::ShowStoredSettings() {
    const AudioController* audio = audioController.Get();
    // Set without notifying, so that displaying a value is not taken for a change made by the
    // user. The sliders follow the live audio, the toggle below the stored preference.
    if (engine::Slider* music = musicVolumeSlider.Get(); music && audio)
        music->SetValueWithoutNotify(audio->musicVolume);
    if (engine::Slider* effects = effectsVolumeSlider.Get(); effects && audio)
        effects->SetValueWithoutNotify(audio->effectsSoundsVolume);
    if (engine::Toggle* leftHanded = leftHandedToggle.Get())
        if (const PlayerPrefsController* prefs = playerPrefsController.Get())
            leftHanded->SetIsOnWithoutNotify(prefs->IsLeftHanded());
}

void GrownUpsController::Close() {
    if (engine::Object* panel = mainPanel.Get())
        panel->SetActive(false);
}

// The audio gets the exact slider value and the preferences the rounded percent, so after a
// restart the volume can differ by up to half a percent.
void GrownUpsController::SetMusicVolume(float volume) {
    if (AudioController* audio = audioController.Get())
        audio->SetMusicVolume(volume);
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetMusicVolumePercent(Percent(volume));
}

void GrownUpsController::SetEffectsVolume(float volume) {
    if (AudioController* audio = audioController.Get())
        audio->SetEffectsVolume(volume);
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetEffectsVolumePercent(Percent(volume));
}

void GrownUpsController::SetLeftHanded(bool isLeftHanded) {
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetLeftHanded(isLeftHanded);
}

void GrownUpsController::ShowTerms() {
    if (TermsAndConditionController* terms = termsAndConditionController.Get())
        terms->ShowTermsAndConditionsPanel();
}

void GrownUpsController::DeleteAllPaintings() {
    DeleteAllPaintingsAsync();
}

engine::Task<> GrownUpsController::DeleteAllPaintingsAsync() {
    DialogController* dialog = deleteDialog.Get();
    if (!dialog || dialog->IsDisplayed())
        co_return;
    // Only position 0 confirms; any other result leaves the paintings untouched.
    if (co_await dialog->ShowDialogAsync() != 0)
        co_return;
    if (!drawingsDB || !dataFolder)
        co_return;
    for (const DrawingItem& item : drawingsDB->allDrawings) {
        for (const char* extension : {".png", ".jpg", RecordingExtension}) {
            // Caught per file, so one that cannot be deleted costs a warning and the loop goes on
            // with the remaining files and pages.
            try {
                dataFolder->Delete(item.Name() + extension);
            } catch (const std::exception& error) {
                Utilities::PrintWarning("cannot delete \"" + item.Name() + extension + "\": " + error.what());
            }
        }
        GalleryController::SetDrawingAsNotUserModified(item);
    }
    // Comes after the loop, so the list is rebuilt from what is left of the files.
    if (TimeLapseExportController* timeLapse = timeLapseExport.Get())
        timeLapse->Refresh();
}

void GrownUpsController::Quit() {
    QuitAsync();
}

engine::Task<> GrownUpsController::QuitAsync() {
    if (isQuitting)
        co_return;
    // Stays set once the quit goes through and is cleared only when the save fails, so further
    // presses during the save do nothing.
    isQuitting = true;
    PaintController* paint = paintController.Get();
    if (paint && paint->CurrentDrawing() && paint->IsDirty()) {
        co_await paint->SaveDrawingDataAsync();
        // The handle is read again because the controller may have gone during the save; that
        // counts as not saved, since the outcome can no longer be asked.
        if (!(paint = paintController.Get()) || !paint->LastSaveLanded()) {
            // A full disk, say: the painting would be lost, so the app stays; Quit tries again.
            Utilities::PrintWarning("the app stays open: the painting could not be saved");
            isQuitting = false;
            co_return;
        }
    }
    engine::AppQuit::Of(GetScene()).Quit();
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool GrownUpsController::IsShown() const {
    const engine::Object* panel = mainPanel.Get();
    return panel && panel->ActiveInHierarchy();
}

} // namespace tintwell
