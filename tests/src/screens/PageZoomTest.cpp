/*
 * Checks painting on a zoomed page: strokes under magnification, two-finger pinches against
 * one-finger strokes, and panning with the right mouse button. Input is queued as raw pointer and
 * mouse events and takes effect when frames run, so the number of frames between events is part of
 * what is tested. Results are read from the pixels of the paint layer, the view of the
 * ZoomController, the undo snapshots and the command recorder. The tests that look for paint first
 * keep a copy of the empty layer to compare with.
 */
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "painting/PaintController.h"
#include "painting/ZoomController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <cmath>
#include <cstdlib>

namespace tintwell::test {
namespace {

using Kind = engine::RawPointerEvent::Kind;

// The cat's Region01 and Region02 are squares side by side, sheet pixels (0..16) and (20..36) of the
// bottom row; the first stroke of each test goes on Region02.
class PageZoomTest : public AppSceneFixture {
protected:
    void SetUp() override { StartOnTheCat(); }
    PaintController& Paint() { return Get<PaintController>(); }
    const ViewZoom& View() { return Get<ZoomController>().View(); }
    engine::Image Layer() { return engine::Graphics::ReadPixels(*Paint().DrawingRenderTexture())->Pixels(); }
    // The rectangle depends on the current zoom and pan, so it has to be asked for again after the
    // view changes. The part must exist and have a rectangle, as nothing is checked here.
    engine::Rect OnScreen(const char* part) {
        return *Paint()
                    .CurrentDrawing()
                    ->FindChild(part)
                    ->GetComponent<engine::SpriteRenderer>()
                    ->ScreenRect();
    }
    // Whether any pixel of the layer's bottom row of sheet pixels from x0 to x1 shows paint.
    bool Painted(const engine::Image& layer, int x0, int x1) {
        // Compares with blank, so the test must have filled that from the unpainted layer first.
        // The 16 rows are the height of the parts' squares.
        for (int y = 0; y < 16; ++y)
            for (int x = x0; x < x1; ++x)
                if (layer.GetPixel(x, y) != blank.GetPixel(x, y))
                    return true;
        return false;
    }
    void Wheel(engine::Vector2 at, float notches) {
        touches->Enqueue(engine::RawMouseEvent{engine::RawMouseEvent::Kind::Wheel, at, notches});
        Frames();
    }
    // Only queues the event. Several sent before the next Frames() arrive together, which is how
    // two fingers can land in the same frame.
    void Send(Kind kind, std::int64_t pointer, engine::Vector2 at) { touches->Enqueue({kind, pointer, at}); }
    std::size_t Recorded() { return Paint().commandsRecorder->RecordedCommands().CapturedCommands().size(); }

    engine::Image blank;
};

TEST_F(PageZoomTest, AtThreeTimesAStrokeLandsUnderTheFingerAtItsPageSizeAndStaysInItsPart) {
    blank = Layer();
    // A spot away from the part's centre, so that a zoom about the wrong point would move the dot
    // on the page.
    const engine::Vector2 dot = OnScreen("Region02").Center() + engine::Vector2{-9, 7};
    Drag(dot, dot, 1);
    const engine::Image atOne = Layer();
    ASSERT_TRUE(Painted(atOne, 20, 36));
    Paint().Undo();

    // Each notch multiplies the scale by 1.25, so log 3 / log 1.25, about 4.92 notches, makes it
    // 3. Zooming at the dot keeps the same page point under the finger for the second stroke.
    Wheel(dot, static_cast<float>(std::log(3.0) / std::log(1.25)));
    ASSERT_NEAR(View().Scale(), 3, 1e-4);
    Drag(dot, dot, 1);
    const engine::Image atThree = Layer();
    int differing = 0;
    for (int y = 0; y < atOne.Height(); ++y)
        for (int x = 0; x < atOne.Width(); ++x) {
            const engine::Rgba8 a = atOne.GetPixel(x, y), b = atThree.GetPixel(x, y);
            // A difference of up to 2 levels in a channel is let through as rounding.
            differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
        }
    EXPECT_EQ(differing, 0) << "the same dot on the page as at 1×: under the finger, as large on the page";

    // From Region02 across its border onto Region01, which the view now shows three times as large.
    Paint().Undo();
    // Read after the zoom, because the drag below needs the places where the magnified parts now
    // are.
    const engine::Rect left = OnScreen("Region01"), right = OnScreen("Region02");
    ASSERT_GT(right.width, 3 * 60) << "the part is shown magnified";
    Drag(right.Center(), {left.Center().x, right.Center().y}, 20);
    EXPECT_TRUE(Painted(Layer(), 20, 36));
    EXPECT_FALSE(Painted(Layer(), 0, 16)) << "a stroke paints only the part where it began";
}

TEST_F(PageZoomTest, ASecondFingerSoonAfterTheFirstPinchesAndLeavesNoMarkALaterOneIsIgnored) {
    blank = Layer();
    struct Case {
        int framesApart;
        bool pinches;
    };
    // The gaps are in frames: at 0 both fingers go down in the same frame, 6 is still soon enough
    // for a pinch, and 15 is too late, so the first finger keeps its stroke.
    for (const Case c : {Case{0, true}, Case{6, true}, Case{15, false}}) {
        SCOPED_TRACE(c.framesApart);
        Get<ZoomController>().ZoomToFit();
        Frames();
        const engine::Vector2 centre = OnScreen("Region02").Center();
        // The recorder is shared by all rounds, so each round compares with its own starting count
        // and not with zero.
        const std::size_t recordedBefore = Recorded();
        const engine::Vector2 first = centre + engine::Vector2{-20, 0};
        Send(Kind::Down, 1, first);
        for (int i = 1; i <= c.framesApart; ++i) {
            // The finger drifts 2 pixels a frame while it waits, 12 in the pinching case and 30 in
            // the late one, so a pinch must also take back a stroke that has already moved.
            Send(Kind::Move, 1, first + engine::Vector2{0, 2.0f * static_cast<float>(i)});
            Frames();
        }
        const engine::Vector2 at = first + engine::Vector2{0, 2.0f * static_cast<float>(c.framesApart)};
        // The second finger lands on Region01 and both spread apart.
        const engine::Vector2 second = OnScreen("Region01").Center();
        Send(Kind::Down, 2, second);
        Frames();
        for (int i = 1; i <= 6; ++i) {
            // Each finger moves 12 pixels a frame outwards, so after six frames they are 144
            // pixels further apart.
            Send(Kind::Move, 1, at + engine::Vector2{12.0f * static_cast<float>(i), 0});
            Send(Kind::Move, 2, second - engine::Vector2{12.0f * static_cast<float>(i), 0});
            Frames();
        }
        Send(Kind::Up, 2, second);
        Frames();
        // The second finger has lifted but the first is still down and moves on; after a pinch
        // this must not start a stroke.
        Send(Kind::Move, 1, at + engine::Vector2{90, 6});
        Frames();
        Send(Kind::Up, 1, at + engine::Vector2{90, 6});
        Frames(2);

        const engine::Image layer = Layer();
        EXPECT_FALSE(Painted(layer, 0, 16)) << "the second finger never paints";
        if (c.pinches) {
            EXPECT_GT(View().Scale(), 1.5f);
            EXPECT_FALSE(Painted(layer, 20, 36)) << "no mark, not even from the first finger's last move";
            EXPECT_EQ(Paint().UserStrokesSnapshots().Count(), 0u);
            EXPECT_EQ(Recorded(), recordedBefore) << "nothing recorded";
            EXPECT_FALSE(Paint().IsDirty());
            EXPECT_TRUE(Get<ZoomController>().zoomFitButton->GetObject().ActiveSelf());
        } else {
            EXPECT_EQ(View().Scale(), 1);
            EXPECT_TRUE(Painted(layer, 20, 36)) << "the stroke went on";
            EXPECT_EQ(Paint().UserStrokesSnapshots().Count(), 1u);
            // More than one new command is expected, as the stroke goes on over many moves.
            EXPECT_GT(Recorded(), recordedBefore + 1);
            EXPECT_FALSE(Get<ZoomController>().zoomFitButton->GetObject().ActiveSelf());
        }
        // One finger paints again once every finger has lifted.
        Paint().Undo();
        Get<ZoomController>().ZoomToFit();
        Frames();
        Drag(centre, centre + engine::Vector2{10, 0}, 2);
        EXPECT_TRUE(Painted(Layer(), 20, 36));
        // The layer has to be empty again, since the next round compares it with the same blank
        // copy.
        Paint().Undo();
    }
}

TEST_F(PageZoomTest, TheRightButtonPansAZoomedPageAndTheFitButtonFramesItWholeAgain) {
    const engine::Vector2 centre = OnScreen("Region02").Center();
    const engine::Vector2 before = View().Centre();
    touches->Enqueue(engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryDown, centre});
    touches->Enqueue(
        engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryMove, centre + engine::Vector2{-80, 0}});
    Frames();
    EXPECT_EQ(View().Centre(), before) << "at 1× the page stays framed";
    // Ends the first drag, so that the one after the zoom starts with a fresh press.
    touches->Enqueue(engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryUp, centre});
    Frames();

    Wheel(centre, 3);
    // Taken after the zoom, about 1.95 times for three notches: this is the page point that the
    // hand should carry along.
    const engine::Vector2 underPointer = View().ScreenToWorld(centre);
    touches->Enqueue(engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryDown, centre});
    touches->Enqueue(
        engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryMove, centre + engine::Vector2{-30, 10}});
    // The button is released 10 pixels beyond the last move, and that distance counts too: the
    // page moves by -40 in all, not by -30.
    touches->Enqueue(
        engine::RawMouseEvent{engine::RawMouseEvent::Kind::SecondaryUp, centre + engine::Vector2{-40, 10}});
    Frames(2);
    const engine::Vector2 moved = View().WorldToScreen(underPointer);
    EXPECT_NEAR(moved.x, centre.x - 40, 0.01f) << "the page follows the hand";
    EXPECT_NEAR(moved.y, centre.y + 10, 0.01f);
    const engine::Camera& camera = *engine::Camera::Main(scene);
    // Projects the same page point through the camera, since the view's own numbers could be right
    // while the picture on screen lagged behind.
    const engine::Vector3 shown = camera.WorldToScreenPoint({underPointer.x, underPointer.y, 0});
    EXPECT_NEAR(shown.x, moved.x, 0.05f) << "and the camera shows what the view says";
    EXPECT_NEAR(shown.y, moved.y, 0.05f);

    EXPECT_FALSE(Paint().IsDirty()) << "neither the wheel nor the right button paints";
    Tap("ZoomFitButton");
    Frames();
    // The scale must be exactly 1, not merely close to it, and the fit button hides again.
    EXPECT_EQ(View().Scale(), 1);
    EXPECT_FALSE(Get<ZoomController>().zoomFitButton->GetObject().ActiveSelf());
}

} // namespace
} // namespace tintwell::test
