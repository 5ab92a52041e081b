#include "engine/gfx/SpriteRenderer.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "screens/GalleryController.h"
#include "screens/HUDController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <vector>

namespace tintwell::test {
namespace {

class HUDTest : public AppSceneFixture {
protected:
    // Opens Animals-Cat from its gallery.
    void OpenTheCat() {
        AcceptedBefore();
        Build();
        Seconds(1.2);
        Tap("Animals");
        Seconds(0.5);
        Tap("Animals-Cat");
        Frames(2);
        LetWorkLand();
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
    // A stroke across the page's first part.
    void PaintAStroke() {
        const engine::Object* part = Paint().CurrentDrawing()->FindChild("Region01");
        const engine::Rect bounds = *part->GetComponent<engine::SpriteRenderer>()->ScreenRect();
        const float y = bounds.Center().y;
        Drag({bounds.x + bounds.width * 0.3f, y}, {bounds.x + bounds.width * 0.7f, y});
    }
    // Runs frames until the gallery is back, its saved files written and its tile's thumbnail read.
    void RunUntilTheGalleryShows() {
        Frames();
        LetWorkLand();
        ASSERT_TRUE(Gallery().IsMainPanelVisible());
    }

    int drawingsDone = 0;
};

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

TEST_F(HUDTest, CleanWipesThePageOnlyWhenTheFirstButtonConfirms) {
    OpenTheCat();
    PaintAStroke();
    Tap("DoneButton");
    RunUntilTheGalleryShows();
    Tap("Animals-Cat");
    Frames(2);
    LetWorkLand();
    ASSERT_FALSE(Paint().IsDirty());

    Tap("CleanButton");
    EXPECT_TRUE(Dump()["screens"]["dialog"]);
    Tap("CleanCancelButton");
    EXPECT_FALSE(Dump()["screens"]["dialog"]);
    EXPECT_FALSE(Paint().IsDirty());
    EXPECT_TRUE(DataExists("Animals-Cat.png"));

    Tap("CleanButton");
    Tap("CleanConfirmButton");
    EXPECT_TRUE(Paint().IsDirty());
    EXPECT_FALSE(DataExists("Animals-Cat.png"));
    EXPECT_FALSE(DataExists("Animals-Cat.jpg"));
    EXPECT_EQ(Paint().CurrentDrawing()->Name(), "Animals-Cat");
}

} // namespace
} // namespace tintwell::test
