/*
 * Paints a page in one run of the app and opens it again in the next, to check that the painting
 * is restored, that cleaning it can be cancelled or undone, and that a confirmed wipe is saved.
 * PaintTheCat must come first on a fresh AppRun, since OpenTheCat expects the terms to be accepted
 * and a painting to be stored. Tests add their own taps to the script OpenTheCat returns.
 * Screenshots of both runs stay readable under their names, so pictures from before and after a
 * restart can be compared.
 */
#include "AppRun.h"
#include "Layout.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tintwell::e2e {
namespace {

using Json = nlohmann::json;

// A first launch that paints the cat, leaving its painting saved in the data folder. Its screenshots:
// "blank" (the page as opened) and "painted" (just before done).
void PaintTheCat(AppRun& app) {
    Script script = app.NewScript();
    // The terms show only on the first launch, so OpenTheCat has no such tap.
    script.Wait(0.3).Tap("TermsAcceptButton").Wait(1.5);
    script.Tap("Animals").Wait(1.5).Tap("Animals-Cat").Wait(1.2).Screenshot("blank");
    script.Tap("Paint").Wait(0.3).Tap("Color5").Wait(0.3);
    script.DragOver("Animals-Cat").Wait(1.2).Screenshot("painted");
    script.Tap("DoneButton").Wait(1.5);
    // The ASSERT macros return from the function they are in, so they need one that returns void.
    ASSERT_EQ(app.Run(script, "first"), 0) << app.Log("first");
    ASSERT_TRUE(std::filesystem::exists(app.DataDir() / "Animals-Cat.png"));
    ASSERT_TRUE(std::filesystem::exists(app.DataDir() / "Animals-Cat.jpg"));
}

// Opens the cat again in a new app run.
Script OpenTheCat(const AppRun& app) {
    Script script = app.NewScript();
    script.Wait(0.3).Dump("start").Screenshot("start");
    script.Tap("Animals").Wait(1.5).Screenshot("gallery").Dump("gallery");
    script.Tap("Animals-Cat").Wait(1.2).Screenshot("opened").Dump("opened");
    return script;
}

TEST(SavedPainting, ARelaunchSkipsTheTermsAndRestoresThePage) {
    AppRun app("Relaunch");
    PaintTheCat(app);

    ASSERT_EQ(app.Run(OpenTheCat(app), "relaunch"), 0) << app.Log("relaunch");

    const Json start = app.Dump("start");
    EXPECT_FALSE(start["screens"]["terms"]);
    EXPECT_TRUE(start["screens"]["menu"]);
    const Json gallery = app.Dump("gallery");
    // Compares the whole entry, so the cat must come first, be marked as painted and have its
    // thumbnail.
    EXPECT_EQ(gallery["gallery"][0], (Json{{"name", "Animals-Cat"}, {"painted", true}, {"thumbnail", true}}));
    const Json opened = app.Dump("opened");
    EXPECT_EQ(opened["drawing"], "Animals-Cat");
    EXPECT_FALSE(opened["isDirty"]) << "restoring the painting is no change";
    // Only the page's area is compared: "painted" was taken with the brush and a colour chosen,
    // and the palettes around the page need not look the same after a restart.
    EXPECT_TRUE(SameInside(app.Screenshot("painted"), app.Screenshot("opened"), PageArea))
        << "the page opens as it was left";
}

// The dialog lies over the painting screen, so both are reported while it is open. After the
// cancel the page must look as it did when opened and both saved files must still exist.
TEST(SavedPainting, CleanAsksFirstAndACancelKeepsThePainting) {
    AppRun app("CleanCancelled");
    PaintTheCat(app);
    Script script = OpenTheCat(app);
    script.Tap("CleanButton").Wait(0.8).Screenshot("dialog").Dump("dialog");
    script.Tap("CleanCancelButton").Wait(0.8).Screenshot("cancelled").Dump("cancelled");

    ASSERT_EQ(app.Run(script, "cancel"), 0) << app.Log("cancel");

    const Json dialog = app.Dump("dialog");
    EXPECT_TRUE(dialog["screens"]["dialog"]);
    EXPECT_TRUE(dialog["screens"]["painting"]);
    const Json cancelled = app.Dump("cancelled");
    EXPECT_FALSE(cancelled["screens"]["dialog"]);
    EXPECT_FALSE(cancelled["isDirty"]);
    EXPECT_TRUE(SameInside(app.Screenshot("opened"), app.Screenshot("cancelled"), PageArea));
    EXPECT_TRUE(std::filesystem::exists(app.DataDir() / "Animals-Cat.png"));
    EXPECT_TRUE(std::filesystem::exists(app.DataDir() / "Animals-Cat.jpg"));
}

TEST(SavedPainting, ACleanConfirmedWipesThePageOneUndoBringsItBackAndDoneSavesTheWipe) {
    AppRun app("CleanConfirmed");
    PaintTheCat(app);
    // Read before the second run, whose Done writes a new picture under the same name.
    const engine::Image firstSave = app.SavedPicture("Animals-Cat.png");
    Script script = OpenTheCat(app);
    script.Tap("CleanButton").Wait(0.8).Screenshot("asked");
    script.Tap("CleanConfirmButton").Wait(0.8).Screenshot("cleaned").Dump("cleaned");
    script.Tap("UndoButton").Wait(0.5).Screenshot("undone").Dump("undone");
    // The undo has brought the painting back, so the page is wiped a second time to give Done a
    // blank page to save.
    script.Tap("CleanButton").Wait(0.8).Tap("CleanConfirmButton").Wait(0.8);
    script.Tap("DoneButton").Wait(1.5).Dump("after");

    ASSERT_EQ(app.Run(script, "confirm"), 0) << app.Log("confirm");

    const Json cleaned = app.Dump("cleaned");
    EXPECT_FALSE(cleaned["screens"]["dialog"]);
    EXPECT_TRUE(cleaned["screens"]["painting"]);
    EXPECT_EQ(cleaned["drawing"], "Animals-Cat");
    EXPECT_TRUE(cleaned["isDirty"]) << "leaving now saves the blank page";
    // "blank" was taken in the first run before any stroke, so the wiped page must match one that
    // was never painted.
    EXPECT_TRUE(SameInside(app.Screenshot("blank"), app.Screenshot("cleaned"), PageArea));

    const Json undone = app.Dump("undone");
    EXPECT_TRUE(SameInside(app.Screenshot("opened"), app.Screenshot("undone"), PageArea))
        << "the painting is back as it was";
    // One undo takes back the whole wipe and also the dirty mark, because the page is again the
    // same as its saved state.
    EXPECT_FALSE(undone["isDirty"]) << "as it was opened";

    const Json after = app.Dump("after");
    EXPECT_TRUE(after["screens"]["gallery"]);
    EXPECT_EQ(after["gallery"][0]["painted"], true) << "the blank page is saved and stays marked";
    // Shows that the wipe reached the disk: the gallery's mark alone would be the same with the
    // old painting still stored.
    EXPECT_NE(app.SavedPicture("Animals-Cat.png"), firstSave);
}

} // namespace
} // namespace tintwell::e2e
