/*
 * Maps named preferences onto integer and string entries of a shared store. Flags are stored as 1
 * or 0 and volumes as whole percents, each through one pair of private helpers, so the public
 * methods only choose a key. Each write is followed by a flush. Without a store, writes do nothing
 * and reads give their defaults.
 */
#include "services/PlayerPrefsController.h"

#include <algorithm>

namespace tintwell {

namespace {

// These strings are the names under which values are stored, so changing one leaves the value
// saved under the old name unread.
constexpr std::string_view MuteMusicKey = "MuteMusic";
constexpr std::string_view MuteEffectsKey = "MuteEffects";
constexpr std::string_view WasRatedBeforeKey = "WasRatedBefore";
constexpr std::string_view WasAcceptedAgreementKey = "WasAcceptedAgreement";
constexpr std::string_view ShouldDisplayCrossPromoKey = "ShouldDisplayCrossPromo";
constexpr std::string_view OtherEventKey = "other_event";
constexpr std::string_view LeftHandedKey = "LeftHanded";
constexpr std::string_view MusicVolumeKey = "MusicVolume";
constexpr std::string_view EffectsVolumeKey = "EffectsVolume";

} // namespace

bool PlayerPrefsController::IsOne(std::string_view key) const {
    // Only exactly 1 counts as set; a missing key reads as 0, and another number such as 2 is also
    // false.
    return store && store->GetInt(key, 0) == 1;
}

bool PlayerPrefsController::ExistsAndIsOne(std::string_view key) const {
    // Gives the same answer as IsOne, since a missing key would read as 0 there too.
    return store && store->HasKey(key) && store->GetInt(key, 0) == 1;
}

// False is written as 0 and the key is kept, so HasKey still finds a flag that was switched off.
void PlayerPrefsController::WriteFlag(std::string_view key, bool value) {
    if (!store)
        return;
    store->SetInt(key, value ? 1 : 0);
    store->Flush();
}

bool PlayerPrefsController::IsMusicMuted() const {
    return IsOne(MuteMusicKey);
}
bool PlayerPrefsController::IsSoundEffectsMuted() const {
    return IsOne(MuteEffectsKey);
}
bool PlayerPrefsController::WasRatedBefore() const {
    return IsOne(WasRatedBeforeKey);
}
bool PlayerPrefsController::HasAcceptedAgreement() const {
    return ExistsAndIsOne(WasAcceptedAgreementKey);
}
bool PlayerPrefsController::Should_Display_Crosspromo() const {
    return ExistsAndIsOne(ShouldDisplayCrossPromoKey);
}

bool PlayerPrefsController::IsLeftHanded() const {
    return IsOne(LeftHandedKey);
}

void PlayerPrefsController::SetLeftHanded(bool leftHanded) {
    WriteFlag(LeftHandedKey, leftHanded);
}

void PlayerPrefsController::SetMusicStatus(bool isMute) {
    WriteFlag(MuteMusicKey, isMute);
}
void PlayerPrefsController::SetSoundEffectsStatus(bool isMute) {
    WriteFlag(MuteEffectsKey, isMute);
}
void PlayerPrefsController::SetWasRatedBefore(bool wasRatedBefore) {
    WriteFlag(WasRatedBeforeKey, wasRatedBefore);
}
void PlayerPrefsController::SaveHasAcceptedAgreement(bool hasAcceptedAgreement) {
    WriteFlag(WasAcceptedAgreementKey, hasAcceptedAgreement);
}
void PlayerPrefsController::SaveShouldShowCorssPromo(bool shoudShow) {
    WriteFlag(ShouldDisplayCrossPromoKey, shoudShow);
}

void PlayerPrefsController::SaveOtherEvent(std::string_view other_event) {
    if (!store)
        return;
    store->SetString(OtherEventKey, other_event);
    store->Flush();
}

std::optional<int> PlayerPrefsController::Percent(std::string_view key) const {
    // An absent key gives none, not 0, so a caller can tell a volume never set from one set to
    // silent.
    if (!store || !store->HasKey(key))
        return std::nullopt;
    // Clamped on reading as well, so a stored 140 comes back as 100 even if it was not written by
    // WritePercent.
    return std::clamp(store->GetInt(key, 0), 0, 100);
}

void PlayerPrefsController::WritePercent(std::string_view key, int percent) {
    if (!store)
        return;
    // A request for -5 is stored as 0.
    store->SetInt(key, std::clamp(percent, 0, 100));
    store->Flush();
}

std::optional<int> PlayerPrefsController::MusicVolumePercent() const {
    return Percent(MusicVolumeKey);
}
void PlayerPrefsController::SetMusicVolumePercent(int percent) {
    WritePercent(MusicVolumeKey, percent);
}
std::optional<int> PlayerPrefsController::EffectsVolumePercent() const {
    return Percent(EffectsVolumeKey);
}
void PlayerPrefsController::SetEffectsVolumePercent(int percent) {
    WritePercent(EffectsVolumeKey, percent);
}

bool PlayerPrefsController::OtherEventWasChanged(std::string_view other_event) const {
    // Without a store nothing can be remembered, so each name counts as changed.
    if (!store || !store->HasKey(OtherEventKey))
        return true;
    return store->GetString(OtherEventKey) != other_event;
}

void PlayerPrefsController::DeleteEverything() {
    if (!store)
        return;
    store->DeleteAll();
    // Nothing writes the store at exit, so an unflushed deletion would come back at the next start.
    store->Flush();
}

} // namespace tintwell
