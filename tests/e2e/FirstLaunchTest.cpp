/*
 * Plays a new user's first session in a single run of the app: terms, menu, gallery, two strokes,
 * an undo, another stroke and the way back to the gallery. The whole script is built and run
 * first; the checks then read the dumps, screenshots and saved files it left. Numbered capture
 * names tie each check to its moment in the session. Steps build on one another, so a change in
 * the middle alters what the later captures show.
 */
#include "AppRun.h"
#include "Layout.h"
#include "data/DrawingItem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tintwell::e2e {
namespace {

using Json = nlohmann::json;

// The sheet's size, from the page's template in the shipped assets.
std::pair<int, int> SheetSize(const std::string& drawing) {
    std::ifstream in(std::filesystem::path(TINTWELL_ASSETS_DIR) / "pages" / (drawing + ".json"));
    // A missing or malformed page file makes parse throw, which fails the test instead of giving a
    // wrong size.
    const Json page = Json::parse(in);
    return {page["sheetWidth"].get<int>(), page["sheetHeight"].get<int>()};
}

TEST(FirstLaunch, GoesFromTheTermsToASavedPainting) {
    // AppRun starts with an emptied data folder, which is what makes this a first launch.
    AppRun app("FirstLaunch");
    Script script = app.NewScript();
    // Each screenshot follows a wait that gives the screen time to settle. A dump directly after a
    // screenshot describes the same moment.
    script.Wait(0.3).Screenshot("01-terms").Dump("01-terms");
    script.Tap("TermsAcceptButton").Wait(1.5).Screenshot("02-menu").Dump("02-menu");
    // One swipe to the left brings the next category to the middle.
    script.Drag({900, 430}, {480, 430}).Wait(1.2).Screenshot("03-swiped").Dump("03-swiped");
    script.Tap("Vehicles").Wait(1.5).Screenshot("04-gallery").Dump("04-gallery");
    // Captured before any paint, as the baseline for counting the first stroke's pixels.
    script.Tap("Vehicles-Car").Wait(1.2).Screenshot("05-page");
    script.Tap("Marker").Wait(0.3).Tap("Color3").Wait(0.3);
    script.DragOver("Vehicles-Car").Wait(1.2).Screenshot("06-first-stroke").Dump("06-first-stroke");
    script.Tap("Crayon").Wait(0.3).Tap("Color9").Wait(0.3);
    script.Drag({420, 450}, {720, 450}).Wait(1.2).Screenshot("07-second-stroke");
    script.Tap("UndoButton").Wait(0.5).Screenshot("08-undone").Dump("08-undone");
    script.Drag({330, 360}, {720, 360}).Wait(1.2).Screenshot("09-painted-again").Dump("09-painted-again");
    script.Tap("DoneButton").Wait(1.5).Screenshot("10-gallery-after").Dump("10-gallery-after");

    // ASSERT stops the test here, because after a failed run the captures read below may not
    // exist. The app's log becomes the failure message.
    ASSERT_EQ(app.Run(script, "run"), 0) << app.Log("run");

    const Json terms = app.Dump("01-terms");
    EXPECT_TRUE(terms["screens"]["terms"]);
    EXPECT_FALSE(terms["screens"]["menu"]) << "nothing else starts before the terms are accepted";
    // The preference must be absent, not merely 0, until the button is tapped.
    EXPECT_FALSE(terms["prefs"].contains("WasAcceptedAgreement"));

    const Json menu = app.Dump("02-menu");
    EXPECT_FALSE(menu["screens"]["terms"]);
    EXPECT_TRUE(menu["screens"]["menu"]);
    EXPECT_EQ(menu["prefs"]["WasAcceptedAgreement"], 1);
    EXPECT_EQ(menu["analyticsSent"], Json::array()) << "without its settings analytics sends nothing";
    EXPECT_EQ(menu["menu"]["categories"],
              Json::array({"Animals", "Vehicles", "Food", "Nature", "Fantasy", "Space", "Ocean", "Toys"}));
    EXPECT_EQ(menu["menu"]["focused"], "Animals");
    EXPECT_EQ(app.Dump("03-swiped")["menu"]["focused"], "Vehicles");

    const Json gallery = app.Dump("04-gallery");
    EXPECT_TRUE(gallery["screens"]["gallery"]);
    EXPECT_FALSE(gallery["screens"]["menu"]);
    // ASSERT rather than EXPECT, because indexing element 0 of an empty const JSON array is
    // undefined.
    ASSERT_FALSE(gallery["gallery"].empty());
    EXPECT_EQ(gallery["gallery"][0]["name"], "Vehicles-Car");
    for (const Json& tile : gallery["gallery"]) {
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "Vehicles-Car" gives 0, a name from another category gives npos.
        EXPECT_EQ(tile["name"].get<std::string>().rfind("Vehicles-", 0), 0u) << tile;
        EXPECT_FALSE(tile["painted"]) << tile;
    }

    const Json painted = app.Dump("06-first-stroke");
    EXPECT_TRUE(painted["screens"]["painting"]);
    EXPECT_EQ(painted["drawing"], "Vehicles-Car");
    EXPECT_TRUE(painted["isDirty"]);
    // This dump was taken before Crayon was tapped, so it still shows the first tool and colour.
    EXPECT_EQ(painted["brush"], "Marker");
    EXPECT_EQ(painted["colorIndex"], 3);
    // Crayon and colour 9 were chosen before the stroke that was undone, so this also shows that
    // undo leaves the tool selection alone.
    EXPECT_EQ(app.Dump("09-painted-again")["brush"], "Crayon");
    EXPECT_EQ(app.Dump("09-painted-again")["colorIndex"], 9);

    const engine::Image page = app.Screenshot("05-page");
    const engine::Image first = app.Screenshot("06-first-stroke");
    const engine::Image second = app.Screenshot("07-second-stroke");
    const engine::Image undone = app.Screenshot("08-undone");
    const engine::Image again = app.Screenshot("09-painted-again");
    EXPECT_GT(DifferingPixels(page, first, PageArea), 1000) << "the first stroke painted the car";
    EXPECT_GT(DifferingPixels(first, second, PageArea), 1000) << "the second stroke painted";
    // Undo must restore the picture pixel for pixel, while the painting checks around it only need
    // enough change. The reference is `first`, not `page`, because the first stroke has to
    // survive.
    EXPECT_TRUE(SameInside(first, undone, PageArea)) << "undo took back exactly the second stroke";
    EXPECT_GT(DifferingPixels(undone, again, PageArea), 1000) << "painting goes on after an undo";

    const Json after = app.Dump("10-gallery-after");
    EXPECT_TRUE(after["screens"]["gallery"]);
    EXPECT_FALSE(after["screens"]["painting"]);
    EXPECT_TRUE(after["drawing"].is_null());
    // Comparing the whole object also fails if a tile gains or loses a field; the order of the
    // keys does not matter.
    EXPECT_EQ(after["gallery"][0], (Json{{"name", "Vehicles-Car"}, {"painted", true}, {"thumbnail", true}}));
    EXPECT_FALSE(after["gallery"][1]["painted"]);

    const auto [sheetWidth, sheetHeight] = SheetSize("Vehicles-Car");
    // The PNG must keep the sheet's full size, unlike the JPEG below, whose height is capped.
    const engine::Image layer = app.SavedPicture("Vehicles-Car.png");
    EXPECT_EQ(layer.Width(), sheetWidth);
    EXPECT_EQ(layer.Height(), sheetHeight);
    const engine::Image thumbnail = app.SavedPicture("Vehicles-Car.jpg");
    EXPECT_EQ(thumbnail.Height(), std::min(sheetHeight, tintwell::DrawingItem::MaxPictureHeight))
        << "thumbnails are gallery-sized";
    // Whole-pixel widths cannot hold the ratio exactly, hence the tolerance. Without the casts,
    // integer division would turn 4:3 into 1.
    EXPECT_NEAR(static_cast<double>(thumbnail.Width()) / thumbnail.Height(),
                static_cast<double>(sheetWidth) / sheetHeight, 0.01)
        << "with the page's shape";
    // The script never opens this page, so no picture may be saved for it.
    EXPECT_FALSE(std::filesystem::exists(app.DataDir() / "Vehicles-Bus.png"));

    const engine::Image before = app.Screenshot("04-gallery");
    const engine::Image shown = app.Screenshot("10-gallery-after");
    EXPECT_GT(DifferingPixels(before, shown, TileArea(0)), 100) << "the tile shows the painting now";
    // Exact equality here would also reveal a gallery that came back scrolled or laid out
    // differently.
    EXPECT_TRUE(SameInside(before, shown, TileArea(1))) << "the other tiles are as they were";
}

} // namespace
} // namespace tintwell::e2e
