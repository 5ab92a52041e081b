/*
 * Walks a grown-up through the settings corner: past the number gate, to the volumes and switches,
 * the deletion of paintings, the terms and the outside links. Files a test needs are written
 * before BuildWithAddresses, which starts the app; OpenTheCorner then taps the lock and types the
 * requested number. Results are read from the state dump, the data folder and the recorded
 * addresses.
 */
#include "engine/ui/Slider.h"
#include "kit/audio/AudioController.h"
#include "screens/GrownUpsController.h"
#include "screens/TermsAndConditionController.h"
#include "tests/src/screens/GrownUpsFixture.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

class GrownUpsTest : public test::GrownUpsFixture {
protected:
    GrownUpsController& Corner() { return Get<GrownUpsController>(); }
    void OpenTheCorner() {
        Tap("GrownUpsButton");
        // The gate needs a frame to show, and PassTheGate asserts that it is showing. A failed
        // assert in there returns only from that helper, so the last line checks the outcome
        // again.
        Frames(1);
        PassTheGate();
        ASSERT_TRUE(Dump()["screens"]["grownUps"]);
    }
};

TEST_F(GrownUpsTest, TheLockOpensTheCornerOnlyForAGrownUp) {
    BuildWithAddresses();
    Tap("GrownUpsButton");
    Frames(1);
    EXPECT_TRUE(Dump()["screens"]["gate"]);
    CloseTheGate();
    EXPECT_FALSE(Dump()["screens"]["grownUps"]);
    OpenTheCorner();
    Tap("GrownUpsCloseButton");
    Frames(1);
    EXPECT_FALSE(Dump()["screens"]["grownUps"]);
    EXPECT_TRUE(Dump()["screens"]["menu"]);
}

TEST_F(GrownUpsTest, SettingsAreStoredAndComeBackAtTheNextStart) {
    BuildWithAddresses();
    OpenTheCorner();
    // Volumes run from 0 to 1 on the slider and are stored as whole percentages: 0.2 becomes 20
    // and 0.7 becomes 70.
    Corner().musicVolumeSlider.Get()->SetValue(0.2f);
    Corner().effectsVolumeSlider.Get()->SetValue(0.7f);
    Tap("GrownUpsLeftHanded");
    const nlohmann::json prefs = Dump()["prefs"];
    EXPECT_EQ(prefs["MusicVolume"], 20);
    EXPECT_EQ(prefs["EffectsVolume"], 70);
    EXPECT_EQ(prefs["LeftHanded"], 1);
    AudioController& audio = Get<AudioController>();
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.2f);
    EXPECT_FLOAT_EQ(audio.effectsAudioSource.Get()->Volume(), 0.7f) << "the effects change at once";

    // Setting both to 1 first proves that ApplyStoredVolumes reads the preferences back, since the
    // values would otherwise already match.
    audio.SetMusicVolume(1);
    audio.SetEffectsVolume(1);
    Corner().ApplyStoredVolumes();
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.2f) << "what the next start applies";
    EXPECT_FLOAT_EQ(audio.effectsSoundsVolume, 0.7f);
}

TEST_F(GrownUpsTest, DeletingAllPaintingsAsksFirstAndRemovesOnlyThePaintings) {
    WriteData("Animals-Cat.png", "png");
    WriteData("Animals-Cat.jpg", "jpg");
    WriteData("Animals-Cat.replay", "strokes");
    WriteData("Vehicles-Car.png", "png");
    BuildWithAddresses();
    OpenTheCorner();
    Tap("GrownUpsDeleteButton");
    Frames(1);
    Tap("GrownUpsDeleteCancelButton");
    Frames(1);
    EXPECT_TRUE(DataExists("Animals-Cat.png")) << "kept when the grown-up says no";
    Tap("GrownUpsDeleteButton");
    Frames(1);
    Tap("GrownUpsDeleteConfirmButton");
    Frames(1);
    // The car belongs to another category, so the deletion has to reach beyond one gallery, and
    // replays go along with pictures.
    for (const char* file : {"Animals-Cat.png", "Animals-Cat.jpg", "Animals-Cat.replay", "Vehicles-Car.png"})
        EXPECT_FALSE(DataExists(file)) << file;
    EXPECT_TRUE(DataExists("settings.json"));
    EXPECT_TRUE(DataExists("preferences.json"));
    EXPECT_EQ(Dump()["prefs"]["WasAcceptedAgreement"], 1) << "the settings stay";
}

TEST_F(GrownUpsTest, TheTermsShowAgainAndTheLinksOpenBehindTheGate) {
    BuildWithAddresses();
    OpenTheCorner();
    Tap("GrownUpsTermsButton");
    Frames(1);
    EXPECT_TRUE(Dump()["screens"]["terms"]);
    Tap("TermsAcceptButton");
    Frames(1);
    EXPECT_FALSE(Dump()["screens"]["terms"]);
    EXPECT_TRUE(Dump()["screens"]["grownUps"]);

    Tap("GrownUpsLinkPrivacy");
    Frames(1);
    // The number is asked for again, although the corner itself was opened through the gate.
    PassTheGate();
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{PrivacyUrl});
}

} // namespace
} // namespace tintwell
