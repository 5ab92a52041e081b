/*
 * Runs the app up to its main menu and checks the sound toggles, the category carousel and the way
 * into a gallery and back. Every test calls Start first, which stores preferences, builds the app
 * and lets its opening seconds pass. Taps then go through the real widgets, and results are read
 * from the controllers, the state dump, the preferences file and the silent audio device. Several
 * checks depend on how much time has passed since a tap, because a gallery opens only after the
 * button's animation.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "kit/audio/AudioController.h"
#include "screens/GalleryController.h"
#include "screens/MainCategoryController.h"
#include "screens/MainMenuController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <algorithm>

namespace tintwell::test {
namespace {

class MainMenuTest : public AppSceneFixture {
protected:
    // The preferences are written before Build so that the app starts up with them. The default
    // marks the agreement as accepted, and a test that passes its own text has to include that
    // flag as well.
    void Start(std::string_view preferences = R"({"WasAcceptedAgreement": 1})") {
        WriteData("preferences.json", preferences);
        Build();
        Seconds(1.2);
    }
    MainMenuController& Menu() { return Get<MainMenuController>(); }
    GalleryController& Gallery() { return Get<GalleryController>(); }
    engine::Toggle& Toggle(const char* name) { return *scene.Find(name)->GetComponent<engine::Toggle>(); }
    // Counts the music sources that exist, hold a clip and are playing; empty slots in the list
    // are skipped.
    int MusicPlaying() {
        const auto& sources = Get<AudioController>().musicAudioSources;
        return static_cast<int>(std::count_if(sources.begin(), sources.end(), [](const auto& source) {
            return source && source->Clip() && source->IsPlaying();
        }));
    }
};

TEST_F(MainMenuTest, TheTogglesShowTheStoredFlagsWithoutWritingThem) {
    const std::string stored = R"({"MuteMusic": 1, "WasAcceptedAgreement": 1})";
    Start(stored);

    EXPECT_TRUE(Toggle("MuteMusicToggle").IsOn());
    EXPECT_FALSE(Toggle("MuteEffectsToggle").IsOn());
    // The file is compared as text, so even a rewrite of the same values with other spacing or key
    // order would fail.
    EXPECT_EQ(ReadData("preferences.json"), stored);
    EXPECT_EQ(MusicPlaying(), 0) << "muted music never starts";
}

TEST_F(MainMenuTest, ATogglePressStoresTheFlagAndSwitchesTheSound) {
    Start();
    ASSERT_EQ(MusicPlaying(), 1) << "the centred category's music plays";

    Tap("MuteMusicToggle");
    EXPECT_TRUE(Toggle("MuteMusicToggle").IsOn());
    EXPECT_TRUE(Dump()["prefs"]["MuteMusic"] == 1);
    EXPECT_EQ(MusicPlaying(), 0);

    Tap("MuteMusicToggle");
    EXPECT_TRUE(Dump()["prefs"]["MuteMusic"] == 0);
    EXPECT_GE(MusicPlaying(), 1);

    Tap("MuteEffectsToggle");
    EXPECT_TRUE(Dump()["prefs"]["MuteEffects"] == 1);
    EXPECT_TRUE(Get<AudioController>().brushesAreMutes);
}

TEST_F(MainMenuTest, ATapOnASideCategoryBringsItToTheMiddleAndATapThereOpensIt) {
    Start();
    Tap("Vehicles");
    Seconds(1);
    EXPECT_TRUE(Menu().IsShown());
    // The target category is still empty because the first tap only moves the carousel; the same
    // tap repeated at the centre sets it.
    EXPECT_EQ(Gallery().TargetCategory(), "") << "a tap off the centre opens nothing";
    EXPECT_EQ(Dump()["menu"]["focused"], "Vehicles") << "it comes to the middle";

    Tap("Vehicles");
    EXPECT_EQ(Gallery().TargetCategory(), "Vehicles");
    Seconds(0.5);
    EXPECT_TRUE(Gallery().IsMainPanelVisible());
}

TEST_F(MainMenuTest, OpeningAGalleryLetsTheCategoriesPicturesGo) {
    Start();
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    for (engine::UIImage* image : Menu().mainPanel.Get()->GetComponentsInChildren<engine::UIImage>(true))
        if (image->sprite)
            if (auto texture = std::dynamic_pointer_cast<engine::Texture>(image->sprite->GetTexture());
                texture && texture->name == "icons/cat.png") {
                // Decoding the picture here gives the later check its meaning: without it,
                // IsDecoded could be false simply because nothing had ever asked for the pixels.
                texture->Pixels(); // as a frame that shows it does
                // The shared pointer keeps the texture object alive, so it can still be asked
                // about its pixels after the gallery has opened.
                pictures.push_back(texture);
            }
    // With an empty list the loop at the end would pass without checking anything.
    ASSERT_FALSE(pictures.empty());

    Tap("Animals");
    Seconds(0.5);
    ASSERT_TRUE(Gallery().IsMainPanelVisible());
    for (const auto& picture : pictures)
        EXPECT_FALSE(picture->IsDecoded());
}

TEST_F(MainMenuTest, OnlyTheCentredCategoryOpensItsGallery) {
    Start();
    Tap("Animals");
    // Right after the tap the gallery already has its target and its two children, but the menu
    // stays on screen until the half second below has passed.
    EXPECT_EQ(Gallery().TargetCategory(), "Animals") << "the gallery is built while the button animates";
    EXPECT_EQ(Gallery().Children().size(), 2u);
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
    EXPECT_TRUE(Menu().IsShown());

    Seconds(0.5);
    EXPECT_FALSE(Menu().IsShown());
    EXPECT_TRUE(Gallery().IsMainPanelVisible());
    // Both must be left enabled behind the gallery, since the same menu is shown again on the way
    // back.
    EXPECT_TRUE(Menu().categoriesCarousel->Enabled());
    EXPECT_TRUE(Menu().CategoriesView()->Enabled());
}

TEST_F(MainMenuTest, EveryCategoryTapIsAnsweredByOneSound) {
    Start();
    engine::SilentAudioDevice& device = *engine::AudioSystem::Get(scene).Silent();
    // Reads the device's records afresh at each call and counts only one-shot sounds, so looping
    // music does not add to the result.
    auto oneShots = [&] {
        return std::count_if(device.Records().begin(), device.Records().end(),
                             [](const engine::AudioPlayRecord& record) { return record.oneShot; });
    };

    // Records are cleared just before each tap, so sounds from start-up or from the previous tap
    // are not counted.
    device.ClearRecords();
    Tap("Vehicles");
    EXPECT_EQ(oneShots(), 1) << "a tap off the centre clicks";

    device.ClearRecords();
    Tap("Animals");
    EXPECT_EQ(oneShots(), 1) << "the centred category's animation has its own sound, and no click on top";
}

TEST_F(MainMenuTest, TwoQuickTapsOpenOneGallery) {
    Start();
    int selections = 0;
    // The listener refers to a local of this test, so it may only be called while the test body
    // runs.
    scene.Find("Animals")->GetComponent<MainCategoryController>()->onCateogrySelected.AddListener(
        [&](const std::string&) { ++selections; });

    Tap("Animals");
    // The second tap comes before the half second has passed, so it hits a category that is
    // already on its way to opening.
    Tap("Animals");
    Seconds(0.5);

    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(Gallery().IsMainPanelVisible());
}

TEST_F(MainMenuTest, ComingBackFromTheGallerySnapsFastForASecondThenAtASwipesPace) {
    Start();
    Tap("Animals");
    Seconds(0.5);
    Tap("GalleryBackButton");

    EXPECT_TRUE(Menu().IsShown());
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
    EXPECT_EQ(Menu().categoriesCarousel->snappingSpeed, MainMenuController::FastSnappingSpeed);
    // The fast speed lasts one second, and the extra tenth puts the next check clearly past its
    // end.
    Seconds(1.1);
    EXPECT_EQ(Menu().categoriesCarousel->snappingSpeed, MainMenuController::NormalSnappingSpeed);
    EXPECT_EQ(Dump()["menu"]["focused"], "Animals");
}

} // namespace
} // namespace tintwell::test
