/*
 * Runs the terms panel against a real preference store in a temporary folder. The fixture builds
 * the panel and its preferences controller while its members are initialised; the tests then show
 * the panel, press its accept button and look both at the live controller and at what a fresh
 * store reads from the folder.
 */
#include "screens/TermsAndConditionController.h"

#include "ScreenTestWidgets.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "screens/TermsPanelBuilder.h"
#include "services/PlayerPrefsController.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

class TermsAndConditionControllerTest : public ::testing::Test, protected test::ScreenFixture {
protected:
    // Called from the initialiser of the last member, so it may use only what is declared above
    // that one. If prefs were declared after terms, its nullptr initialiser would run later and
    // wipe the pointer set here.
    TermsAndConditionController& Build() {
        prefs = scene.CreateObject("Prefs")->AddComponent<PlayerPrefsController>(
            std::make_shared<engine::PreferenceStore>(engine::DataFolder(folder)));
        TermsAndConditionController& built = BuildTermsPanel(canvasRect, widgets, TermsLayout{}, *prefs);
        RunFrames(1);
        return built;
    }
    engine::Button& Accept() { return *terms.acceptButton.Get(); }
    // What a later start of the app reads from the same folder.
    int StoredAcceptance() const {
        // The default of -1 tells a value that was never stored from a stored 0.
        return engine::PreferenceStore(engine::DataFolder(folder)).GetInt("WasAcceptedAgreement", -1);
    }

    // A folder of each test's own: the tests run side by side.
    engine::test::TempFolder temp;
    std::filesystem::path folder = temp.Path();
    PlayerPrefsController* prefs = nullptr;
    TermsAndConditionController& terms = Build();
};

TEST_F(TermsAndConditionControllerTest, ThePanelStartsHiddenWithItsNamedAcceptButton) {
    EXPECT_FALSE(terms.IsShown());
    EXPECT_EQ(Accept().GetObject().Name(), "TermsAcceptButton");
    EXPECT_GE(engine::RectTransform::Of(Accept().GetObject()).Size().x, 64);
}

TEST_F(TermsAndConditionControllerTest, OnePressStoresTheAcceptanceAndHidesThePanel) {
    ASSERT_FALSE(prefs->HasAcceptedAgreement());
    terms.ShowTermsAndConditionsPanel();
    EXPECT_TRUE(terms.IsShown());
    RunFrames(3);
    EXPECT_TRUE(terms.IsShown()) << "it waits for the press";
    Press(Accept());
    EXPECT_FALSE(terms.IsShown());
    EXPECT_TRUE(prefs->HasAcceptedAgreement());
    EXPECT_EQ(StoredAcceptance(), 1) << "written through at once";
}

TEST_F(TermsAndConditionControllerTest, ShowingTwiceLeavesOneHandlerBesideTheAuthoredOnes) {
    int sounds = 0;
    Accept().onClick.AddPersistentListener([&] { ++sounds; });
    int stores = 0;
    terms.ShowTermsAndConditionsPanel();
    terms.ShowTermsAndConditionsPanel();
    // One is the persistent listener added above, the other is what the two calls to show the
    // panel left between them.
    EXPECT_EQ(Accept().onClick.ListenerCount(), 2u);
    // Adds 1 only if the acceptance is already recorded when this listener runs, so it checks the
    // order as well as the result.
    Accept().onClick.AddListener([&] { stores += prefs->HasAcceptedAgreement(); });
    Press(Accept());
    EXPECT_EQ(sounds, 1) << "the authored binding stays";
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(terms.IsShown());
    EXPECT_EQ(StoredAcceptance(), 1);
}

TEST_F(TermsAndConditionControllerTest, AStoredAcceptanceOutlivesTheRun) {
    terms.ShowTermsAndConditionsPanel();
    Press(Accept());
    // Has a store of its own on the same folder, so it can know of the acceptance only from what
    // was written there.
    PlayerPrefsController later(std::make_shared<engine::PreferenceStore>(engine::DataFolder(folder)));
    EXPECT_TRUE(later.HasAcceptedAgreement());
}

} // namespace
} // namespace tintwell
