/*
 * Runs the whole app with a freshly painted cat page and checks how a window close is handled in
 * kiosk mode and outside it, and when the screen saver is held off. Each test begins with
 * PaintTheCat, which leaves an unsaved painting on screen. From there the tests act through taps
 * and AppQuit, and read the outcome from the state dump, the data folder and the scene's services.
 */
#include "engine/core/AppQuit.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/services/ScreenSaver.h"
#include "painting/PaintController.h"
#include "tests/src/screens/GrownUpsFixture.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

// The app as `--kiosk` (or not) builds it, with the cat open and painted; a close of the window is
// what the window's platform hands the app: AppQuit::RequestClose.
class KioskTest : public test::GrownUpsFixture {
protected:
    void PaintTheCat(bool kiosk) {
        AcceptedBefore();
        Build(false, kiosk);
        Seconds(1.2);
        Tap("Animals");
        Seconds(0.5);
        Tap("Animals-Cat");
        Frames(2);
        LetWorkLand();
        const engine::Object* part = Get<PaintController>().CurrentDrawing()->FindChild("Region01");
        const engine::Rect bounds = *part->GetComponent<engine::SpriteRenderer>()->ScreenRect();
        // The stroke keeps to the middle 60% of the part: with x 50 and width 100 it runs from 70
        // to 130, so it begins and ends inside Region01.
        Drag({bounds.x + bounds.width * 0.2f, bounds.Center().y},
             {bounds.x + bounds.width * 0.8f, bounds.Center().y});
        ASSERT_TRUE(Dump()["isDirty"]);
    }
    engine::AppQuit& Quit() { return engine::AppQuit::Of(scene); }
};

TEST_F(KioskTest, AKioskAsksAGrownUpAtACloseAndQuitsFromTheCornerWithThePaintingSaved) {
    PaintTheCat(true);
    Quit().RequestClose();
    Frames(1);
    EXPECT_TRUE(Dump()["screens"]["gate"]) << "a close asks for a grown-up";
    EXPECT_FALSE(Quit().IsQuitting());
    CloseTheGate(); // a child's "no"
    Frames(2);
    EXPECT_FALSE(Quit().IsQuitting());
    EXPECT_FALSE(Dump()["screens"]["grownUps"]);
    EXPECT_EQ(Dump()["drawing"], "Animals-Cat") << "the child paints on";

    Quit().RequestClose();
    Frames(1);
    PassTheGate();
    ASSERT_TRUE(Dump()["screens"]["grownUps"]);
    EXPECT_FALSE(Quit().IsQuitting()) << "the corner opens; quitting is its own button";
    // Nothing may be saved yet, so the files found after the quit button can only come from that
    // button.
    EXPECT_FALSE(DataExists("Animals-Cat.png"));
    Tap("GrownUpsQuitButton");
    LetWorkLand();
    EXPECT_TRUE(Quit().IsQuitting());
    EXPECT_TRUE(DataExists("Animals-Cat.png"));
    EXPECT_TRUE(DataExists("Animals-Cat.replay"));
}

TEST_F(KioskTest, OutsideAKioskACloseQuitsAtOnce) {
    PaintTheCat(false);
    Quit().RequestClose();
    // No frame runs after the request, so the quit has to be decided inside RequestClose itself.
    EXPECT_TRUE(Quit().IsQuitting());
    EXPECT_FALSE(Dump()["screens"]["gate"]);
}

TEST_F(KioskTest, TheScreenSaverIsHeldOffWhileAPageIsOpenAndOnlyThen) {
    PaintTheCat(false);
    EXPECT_TRUE(engine::ScreenSaver::Of(scene).IsHeldOff());
    Tap("DoneButton");
    Frames();
    LetWorkLand();
    ASSERT_TRUE(Dump()["screens"]["gallery"]);
    EXPECT_FALSE(engine::ScreenSaver::Of(scene).IsHeldOff());
    Tap("Animals-Cat");
    Frames(2);
    LetWorkLand();
    EXPECT_TRUE(engine::ScreenSaver::Of(scene).IsHeldOff());
}

} // namespace
} // namespace tintwell
