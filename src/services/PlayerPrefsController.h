#pragma once

#include "engine/core/Component.h"
#include "engine/io/PreferenceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// The one component that reads and writes the stored preferences. It keeps nothing itself: every
// read goes to the store, and every write is flushed to disk at once.
class PlayerPrefsController : public engine::ComponentOf<PlayerPrefsController> {
public:
    explicit PlayerPrefsController(std::shared_ptr<engine::PreferenceStore> store = nullptr)
        : store(std::move(store)) {}

    // The store the composition root provides; without one every reading is the fresh-install one
    // and writes are dropped.
    void SetStore(std::shared_ptr<engine::PreferenceStore> value) { store = std::move(value); }

    bool IsMusicMuted() const;
    bool IsSoundEffectsMuted() const;
    bool WasRatedBefore() const;
    bool HasAcceptedAgreement() const;
    bool Should_Display_Crosspromo() const;
    // The painting screen mirrored for a left hand ("LeftHanded"); it follows a change at once.
    bool IsLeftHanded() const;

    void SetMusicStatus(bool isMute);
    void SetSoundEffectsStatus(bool isMute);
    void SetWasRatedBefore(bool wasRatedBefore);
    void SaveHasAcceptedAgreement(bool hasAcceptedAgreement);
    void SaveShouldShowCorssPromo(bool shoudShow);
    void SaveOtherEvent(std::string_view other_event);
    void SetLeftHanded(bool leftHanded);
    // The grown-ups' volumes in percent: none until a grown-up sets one; stored values are kept
    // within 0..100.
    std::optional<int> MusicVolumePercent() const;
    void SetMusicVolumePercent(int percent);
    std::optional<int> EffectsVolumePercent() const;
    void SetEffectsVolumePercent(int percent);
    // True when nothing is stored yet, otherwise whether the stored name differs (exactly).
    bool OtherEventWasChanged(std::string_view other_event) const;

    // Removes every key of the app's store, and writes the empty store.
    void DeleteEverything();

private:
    bool IsOne(std::string_view key) const;
    bool ExistsAndIsOne(std::string_view key) const;
    void WriteFlag(std::string_view key, bool value);
    std::optional<int> Percent(std::string_view key) const;
    void WritePercent(std::string_view key, int percent);

    std::shared_ptr<engine::PreferenceStore> store;
};

} // namespace tintwell
