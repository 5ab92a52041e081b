#pragma once

#include "data/DrawingsDB.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine {
class DataFolder;
class Object;
class Slider;
class Toggle;
} // namespace engine

namespace tintwell {

class AudioController;
class DialogController;
class PaintController;
class ParentalGateController;
class PlayerPrefsController;
class TermsAndConditionController;
class TimeLapseExportController;

// The grown-ups' corner, behind the parental gate: the music and effects volumes, the layout for a
// left hand, a painting's time-lapse, the terms again, deleting every painting (after its own question)
// and the outside links, and quitting the app (which a kiosk leaves to grown-ups).
class GrownUpsController : public engine::ComponentOf<GrownUpsController> {
public:
    engine::Handle<ParentalGateController> parentalGateController;
    engine::Handle<PlayerPrefsController> playerPrefsController;
    engine::Handle<AudioController> audioController;
    engine::Handle<TermsAndConditionController> termsAndConditionController;
    // Position 0 deletes.
    engine::Handle<DialogController> deleteDialog;
    // Whose saved files "delete all paintings" removes, and the folder they are in.
    std::shared_ptr<const DrawingsDB> drawingsDB;
    std::shared_ptr<const engine::DataFolder> dataFolder;
    engine::Handle<engine::Object> mainPanel;
    engine::Handle<engine::Slider> musicVolumeSlider;
    engine::Handle<engine::Slider> effectsVolumeSlider;
    engine::Handle<engine::Toggle> leftHandedToggle;
    // Lists its pages again whenever the corner opens.
    engine::Handle<TimeLapseExportController> timeLapseExport;
    // Its open painting is saved before the app quits.
    engine::Handle<PaintController> paintController;

    // Gives the audio the stored volumes; once, at start-up.
    void ApplyStoredVolumes();
    // Shows the corner once a grown-up passed the gate; returns at once.
    void Open();
    void Close();
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetLeftHanded(bool isLeftHanded);
    void ShowTerms();
    // Asks first; returns at once.
    void DeleteAllPaintings();
    // Saves the open painting, if it changed, and ends the app; returns at once.
    void Quit();

    bool IsShown() const;

protected:
    void Start() override { Close(); }

private:
    engine::Task<> OpenAsync();
    engine::Task<> DeleteAllPaintingsAsync();
    engine::Task<> QuitAsync();
    void ShowStoredSettings();

    bool isOpening = false;
    bool isQuitting = false;
};

} // namespace tintwell
