/*
 * Exercises the controls around an open page: brushes and colours, Done, Clean, Undo and Replay.
 * Most tests open the cat, paint with PaintAStroke, press a button and compare the paint layer,
 * the saved files and the state dump. Done saves a changed page on a worker before the gallery
 * returns, so what is checked between the tap and RunUntilTheGalleryShows is the time while the
 * save is still under way. The listener added by OpenTheCat counts the pages that were finished.
 */
#include "engine/core/WorkerPool.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/io/PngCodec.h"
#include "engine/ui/RectTransform.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "screens/GalleryController.h"
#include "screens/HUDController.h"
#include "tests/src/screens/AppSceneFixture.h"
#include "tests/support/BusyWorkers.h"

#include <vector>

namespace tintwell::test {
namespace {

class HUDTest : public AppSceneFixture {
protected:
    // Opens Animals-Cat from its gallery.
    void OpenTheCat() {
        StartOnTheCat();
        Hud().onDrawingDone.AddListener([this] { ++drawingsDone; });
    }
    HUDController& Hud() { return Get<HUDController>(); }
    PaintController& Paint() { return Get<PaintController>(); }
    ColorsPaletteController& Colors() { return Get<ColorsPaletteController>(); }
    GalleryController& Gallery() { return Get<GalleryController>(); }

    std::vector<const PaletteColorItem*> ColorItems() {
        std::vector<const PaletteColorItem*> items;
        for (const auto& child : Colors().Children())
            items.push_back(child.Get());
        return items;
    }
    int ColorIndex() { return Dump()["colorIndex"].get<int>(); }
    // Returns the pixels of the paint layer. The same pixels come out of the saved PNG, so tests
    // compare the two directly.
    engine::Image LayerPixels() {
        return engine::Graphics::ReadPixels(*Paint().DrawingRenderTexture())->Pixels();
    }
    std::vector<std::uint8_t> ReadBytes(std::string_view name) {
        const std::string text = ReadData(name);
        return {text.begin(), text.end()};
    }
    // A stroke across the page's first part.
    void PaintAStroke() {
        // Needs an open page. The stroke runs at half height from 30% to 70% of the part's width
        // on screen: a part at x 10 and 100 wide is painted from 40 to 80. Both ends stay inside
        // its bounds wherever the page lies.
        const engine::Object* part = Paint().CurrentDrawing()->FindChild("Region01");
        const engine::Rect bounds = *part->GetComponent<engine::SpriteRenderer>()->ScreenRect();
        const float y = bounds.Center().y;
        Drag({bounds.x + bounds.width * 0.3f, y}, {bounds.x + bounds.width * 0.7f, y});
    }
    // Runs frames until the gallery is back, its saved files written and its tile's thumbnail read.
    void RunUntilTheGalleryShows() {
        // The frames let the tap take effect and start the work; LetWorkLand then waits for it.
        Frames();
        LetWorkLand();
        ASSERT_TRUE(Gallery().IsMainPanelVisible());
    }

    int drawingsDone = 0;
};

// Crayon and Marker share the set Box with two colours, while Glitter has a set of its own with
// three. The choice belongs to the set: colour 1 picked with Crayon is found again under Marker,
// and colour 2 under Glitter.
TEST_F(HUDTest, EveryBrushShowsItsColourSetWithTheColourLastChosenForIt) {
    OpenTheCat();
    EXPECT_EQ(Dump()["brush"], "Crayon") << "the default brush";
    ASSERT_EQ(Colors().Children().size(), 2u);
    EXPECT_EQ(ColorIndex(), 0) << "the first colour the first time";

    Tap("Color1");
    Tap("Glitter");
    Frames();
    EXPECT_EQ(Colors().Children().size(), 3u) << "another colour set rebuilds the palette";
    EXPECT_EQ(ColorIndex(), 0);
    Tap("Color2");

    Tap("Marker");
    Frames();
    ASSERT_EQ(Colors().Children().size(), 2u);
    EXPECT_EQ(ColorIndex(), 1) << "the colour last chosen for Box comes back";
    // Kept as addresses, so the comparison below tells whether the palette kept its items or built
    // equal new ones.
    const std::vector<const PaletteColorItem*> boxItems = ColorItems();

    Tap("Crayon");
    Frames();
    EXPECT_EQ(ColorItems(), boxItems) << "a brush of the same set keeps the palette's items";
    EXPECT_EQ(ColorIndex(), 1);
    BrushBase& crayon = *Get<BrushFactory>().SelectedBrush();
    EXPECT_EQ(crayon.brushAsset->PrefferedStrokeColor(), boxItems[1]->colorDescriptor)
        << "and the colour is stored for the new brush too";

    Tap("Glitter");
    Frames();
    EXPECT_EQ(ColorIndex(), 2);
}

TEST_F(HUDTest, DoneOnAnUnchangedPageSavesNothingAndReturnsToTheGallery) {
    OpenTheCat();
    Tap("DoneButton");
    RunUntilTheGalleryShows();

    EXPECT_TRUE(Gallery().IsMainPanelVisible());
    EXPECT_FALSE(Hud().IsShown());
    // The event fires for an unchanged page too; only the writing is skipped.
    EXPECT_EQ(drawingsDone, 1);
    EXPECT_FALSE(DataExists("Animals-Cat.png"));
    EXPECT_FALSE(DataExists("Animals-Cat.jpg"));
    EXPECT_EQ(Dump()["gallery"][0]["painted"], false);
}

TEST_F(HUDTest, DoneOnAPaintedPageSavesBothFilesBeforeTheTileIsRefreshed) {
    OpenTheCat();
    PaintAStroke();
    ASSERT_TRUE(Paint().IsDirty());

    Tap("DoneButton");
    Tap("DoneButton"); // a second press while the first is saving changes nothing
    RunUntilTheGalleryShows();

    EXPECT_EQ(drawingsDone, 1);
    EXPECT_TRUE(DataExists("Animals-Cat.png"));
    EXPECT_TRUE(DataExists("Animals-Cat.jpg"));
    // The tile can report a painting and a thumbnail only if both files were there when it was
    // refreshed. Comparing the whole object also catches a field too many.
    EXPECT_EQ(Dump()["gallery"][0],
              (nlohmann::json{{"name", "Animals-Cat"}, {"painted", true}, {"thumbnail", true}}));
    EXPECT_TRUE(Dump()["drawing"].is_null());
}

TEST_F(HUDTest, ADoneThatFailsIsReportedAndGoesNoFurther) {
    OpenTheCat();
    PaintAStroke();
    Tap("DoneButton");
    // The paint board goes while the drawing is being saved.
    scene.Destroy(&Paint().GetObject());
    LetWorkLand();

    EXPECT_EQ(drawingsDone, 0);
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
    EXPECT_NE(ReadData("crash-reports.jsonl").find(HUDController::DoneFailureLogLine), std::string::npos);
}

TEST_F(HUDTest, ADoneWhoseSaveCannotLandKeepsThePageOpenAndTheNextDoneSaves) {
    OpenTheCat();
    PaintAStroke();
    // A folder where the painting's file goes: its write fails as on a full or read-only disk.
    std::filesystem::create_directory(data.Path() / "Animals-Cat.png");
    Tap("DoneButton");
    LetWorkLand();
    // Waits on after the failed save, so that a late change to the gallery would be noticed as
    // well.
    Seconds(0.5);

    EXPECT_EQ(drawingsDone, 0);
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
    EXPECT_EQ(Dump()["drawing"], "Animals-Cat") << "the page stays open, painted";
    // The page must stay dirty: Done on an unchanged page writes nothing, and the second try would
    // then lose the painting.
    EXPECT_TRUE(Dump()["isDirty"]);
    EXPECT_FALSE(DataExists("Animals-Cat.jpg")) << "no thumbnail of a painting that did not land";

    std::filesystem::remove(data.Path() / "Animals-Cat.png");
    Tap("DoneButton");
    RunUntilTheGalleryShows();
    EXPECT_EQ(drawingsDone, 1);
    EXPECT_TRUE(DataExists("Animals-Cat.png"));
    EXPECT_TRUE(DataExists("Animals-Cat.jpg"));
}

TEST_F(HUDTest, CleanAsksOnlyOnAPaintedPageAndOneUndoTakesTheWipeBack) {
    OpenTheCat();
    Tap("CleanButton");
    EXPECT_FALSE(Dump()["screens"]["dialog"]) << "nothing painted, nothing to ask";
    PaintAStroke();
    const engine::Image painted = LayerPixels();
    // Saving and opening again gives a page that is painted but not dirty, which shows that Clean
    // asks because of the painting and not because of unsaved changes.
    Tap("DoneButton");
    RunUntilTheGalleryShows();
    const std::string savedPng = ReadData("Animals-Cat.png");
    OpenPage("Animals-Cat");
    Frames(2);
    LetWorkLand();
    // The reopened page has to carry the saved strokes before they are wiped, or the undo below
    // would prove nothing.
    ASSERT_EQ(LayerPixels(), painted);

    Tap("CleanButton");
    EXPECT_TRUE(Dump()["screens"]["dialog"]);
    Tap("CleanCancelButton");
    EXPECT_FALSE(Dump()["screens"]["dialog"]);
    EXPECT_FALSE(Paint().IsDirty());

    Tap("CleanButton");
    Tap("CleanConfirmButton");
    // The wipe changes only the open page: it is no longer painted but is dirty, and the files
    // stay as they were until the next Done.
    EXPECT_FALSE(Paint().IsPainted());
    EXPECT_TRUE(Paint().IsDirty());
    EXPECT_EQ(ReadData("Animals-Cat.png"), savedPng) << "the painting is still there for an undo";
    EXPECT_TRUE(DataExists("Animals-Cat.jpg"));

    Tap("UndoButton");
    EXPECT_EQ(LayerPixels(), painted);
    Tap("DoneButton");
    RunUntilTheGalleryShows();
    EXPECT_EQ(engine::DecodePng(ReadBytes("Animals-Cat.png")), painted);
    EXPECT_EQ(Dump()["gallery"][0]["painted"], true);
}

TEST_F(HUDTest, TheReplayButtonPlaysThePaintingAgainAndATapAnywhereStopsIt) {
    OpenTheCat();
    EXPECT_FALSE(Dump()["controls"].contains("ReplayButton")) << "nothing to play on an unpainted page";
    // Several strokes give the replay more than one command, so it is still short of its end when
    // the state is read right after the tap.
    for (int i = 0; i < 4; ++i)
        PaintAStroke();
    const engine::Image painted = LayerPixels();
    Frames(1);
    ASSERT_TRUE(Dump()["controls"].contains("ReplayButton"));
    Tap("ReplayButton");
    const auto playing = Dump();
    ASSERT_TRUE(playing["replay"].is_object());
    EXPECT_EQ(playing["replay"]["playing"], true);
    EXPECT_LT(playing["replay"]["command"].get<int>(), playing["replay"]["of"].get<int>());
    EXPECT_FALSE(playing["controls"].contains("ReplayButton")) << "not while it plays";
    // Undo is the telling button to tap: if the tap reached it as well as stopping the replay, the
    // last stroke would be missing from the layer.
    Tap("UndoButton");
    EXPECT_TRUE(Dump()["replay"].is_null()) << "a tap anywhere stops it";
    EXPECT_EQ(LayerPixels(), painted) << "and shows the painting as it is: the tap undid nothing";
    EXPECT_TRUE(Dump()["controls"].contains("ReplayButton"));
}

TEST_F(HUDTest, FromDoneUntilTheGalleryIsUpTheControlsAndThePageTakeNoInput) {
    OpenTheCat();
    PaintAStroke();
    const engine::Image painted = LayerPixels();
    {
        // The block has to end before RunUntilTheGalleryShows, because the save can finish only
        // once a worker is free again.
        const engine::test::BusyWorkers busy(scene); // the save waits for a worker meanwhile
        Tap("DoneButton");
        Tap("CleanButton");
        Tap("UndoButton");
        PaintAStroke();
        Tap("Glitter");
        EXPECT_FALSE(Dump()["screens"]["dialog"]);
        EXPECT_EQ(LayerPixels(), painted);
        EXPECT_EQ(Dump()["brush"], "Crayon");
    }
    RunUntilTheGalleryShows();
    const nlohmann::json state = Dump();
    EXPECT_FALSE(state["screens"]["dialog"]);
    EXPECT_TRUE(state["drawing"].is_null());
    // The file holds the page as it was when Done was tapped; the stroke tried afterwards is not
    // in it.
    EXPECT_EQ(engine::DecodePng(ReadBytes("Animals-Cat.png")), painted);

    OpenPage("Animals-Cat");
    Frames(2);
    Tap("Glitter");
    EXPECT_EQ(Dump()["brush"], "Glitter") << "the next page takes input again";
}

// The animation file must be in place before OpenTheCat starts the app.
TEST_F(HUDTest, DoneOnAnUnchangedPageLeavesTheDoneButtonAtRestForTheNextPage) {
    // As the shipped press: a tilt and a squeeze, cut short at once when nothing needs saving.
    assets.Write("animations/DoneButtonPressed.json",
                 R"({"animateOnEnable": false, "animateRotation": true, "setRotationFromValue": true,
                     "rotationFromValue": -20, "rotationDuration": 0.45, "scaleFromValue": 0.75,
                     "scaleDuration": 0.45})");
    OpenTheCat();
    Seconds(1);
    const engine::RectTransform& done = engine::RectTransform::Of(*scene.Find("DoneButton"));
    // Read after a second, well past the 0.45 seconds of the animation, so this is the button's
    // settled position.
    const engine::Vector2 rest = done.AnchoredPosition();
    Tap("DoneButton");
    RunUntilTheGalleryShows();
    OpenPage("Animals-Cat");
    Seconds(1);
    // The same button serves both visits, so a press cut off halfway would still show here as a
    // tilt of up to 20 degrees or a scale down to 0.75.
    EXPECT_EQ(done.AnchoredPosition(), rest);
    EXPECT_NEAR(done.GetTransform().LocalEulerAngles().z, 0, 1e-3f) << "not tilted";
    EXPECT_NEAR(done.GetTransform().LocalScale().x, 1, 1e-3f);
}

} // namespace
} // namespace tintwell::test
