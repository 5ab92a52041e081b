/*
 * Checks the player's saved flags and last event name through the controller, through the store
 * beneath it and through a second store opened over the same folder. The controller and the
 * fixture share one store, so a test can plant or read raw values behind the controller's back.
 * Reopening the folder tells values that reached the disk from those held in memory.
 */
#include "services/PlayerPrefsController.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace tintwell {
namespace {

class PlayerPrefsControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<engine::PreferenceStore> OpenStore() {
        return std::make_shared<engine::PreferenceStore>(engine::DataFolder(folder.Path()));
    }
    // The order of these members matters: opening the store needs the folder, and the controller
    // needs the store.
    engine::test::TempFolder folder;
    std::shared_ptr<engine::PreferenceStore> store = OpenStore();
    PlayerPrefsController prefs{store};
};

TEST_F(PlayerPrefsControllerTest, AFreshInstallReadsAsNothingMutedRatedAcceptedOrShown) {
    EXPECT_FALSE(prefs.IsMusicMuted());
    EXPECT_FALSE(prefs.IsSoundEffectsMuted());
    EXPECT_FALSE(prefs.WasRatedBefore());
    EXPECT_FALSE(prefs.HasAcceptedAgreement());
    EXPECT_FALSE(prefs.Should_Display_Crosspromo());
    // With nothing saved, even an empty name counts as changed, so a missing value is kept apart
    // from a stored empty one.
    EXPECT_TRUE(prefs.OtherEventWasChanged(""));
    EXPECT_TRUE(prefs.OtherEventWasChanged("spring_sale"));
}

TEST_F(PlayerPrefsControllerTest, EveryWriteIsStoredUnderItsKeyAndOnDiskAtOnce) {
    prefs.SetMusicStatus(true);
    prefs.SetSoundEffectsStatus(true);
    prefs.SetWasRatedBefore(true);
    prefs.SaveHasAcceptedAgreement(true);
    prefs.SaveShouldShowCorssPromo(true);
    prefs.SaveOtherEvent("spring_sale");
    // Another store over the same folder sees only what was flushed.
    const auto reopened = OpenStore();
    // The keys are spelled out here because they are the stored format: renaming one in the
    // controller would lose the values players already have.
    EXPECT_EQ(reopened->GetInt("MuteMusic"), 1);
    EXPECT_EQ(reopened->GetInt("MuteEffects"), 1);
    EXPECT_EQ(reopened->GetInt("WasRatedBefore"), 1);
    EXPECT_EQ(reopened->GetInt("WasAcceptedAgreement"), 1);
    EXPECT_EQ(reopened->GetInt("ShouldDisplayCrossPromo"), 1);
    EXPECT_EQ(reopened->GetString("other_event"), "spring_sale");
    PlayerPrefsController next(reopened);
    EXPECT_TRUE(next.IsMusicMuted());
    EXPECT_TRUE(next.IsSoundEffectsMuted());
    EXPECT_TRUE(next.WasRatedBefore());
    EXPECT_TRUE(next.HasAcceptedAgreement());
    EXPECT_TRUE(next.Should_Display_Crosspromo());
    EXPECT_FALSE(next.OtherEventWasChanged("spring_sale"));
}

TEST_F(PlayerPrefsControllerTest, FlagsAreStoredAsOneAndZeroAndOnlyOneReadsTrue) {
    prefs.SetWasRatedBefore(true);
    prefs.SetWasRatedBefore(false);
    // The default of -1 tells a stored 0 from a missing key, so clearing a flag has to write a
    // value and not remove the key.
    EXPECT_EQ(store->GetInt("WasRatedBefore", -1), 0);
    EXPECT_FALSE(prefs.WasRatedBefore());
    // Only 1 reads as true. A value of 2, which the setters do not write, has to read as not
    // muted.
    store->SetInt("MuteMusic", 2);
    EXPECT_FALSE(prefs.IsMusicMuted());
}

TEST_F(PlayerPrefsControllerTest, TheOtherEventComparesExactly) {
    prefs.SaveOtherEvent("");
    EXPECT_FALSE(prefs.OtherEventWasChanged(""));
    EXPECT_TRUE(prefs.OtherEventWasChanged(" "));
    prefs.SaveOtherEvent("Sale");
    EXPECT_TRUE(prefs.OtherEventWasChanged("sale"));
    EXPECT_FALSE(prefs.OtherEventWasChanged("Sale"));
}

TEST_F(PlayerPrefsControllerTest, DeleteEverythingRemovesEveryKeyOfTheStoreForGood) {
    prefs.SaveHasAcceptedAgreement(true);
    prefs.SaveOtherEvent("x");
    // A key the controller does not know, written straight to the store, shows that the whole
    // store is cleared and not just the controller's own keys.
    store->SetString("SomeoneElses", "value");
    prefs.DeleteEverything();
    EXPECT_FALSE(prefs.HasAcceptedAgreement());
    EXPECT_TRUE(prefs.OtherEventWasChanged("x"));
    EXPECT_FALSE(store->HasKey("SomeoneElses"));
    EXPECT_FALSE(OpenStore()->HasKey("WasAcceptedAgreement"));
}

} // namespace
} // namespace tintwell
