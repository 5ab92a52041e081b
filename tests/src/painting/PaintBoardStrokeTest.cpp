/*
 * Drives touches over a small page and checks what reaches the paint layer, the selected brush's
 * stroke command and the scene's end effect. Fingers go in as Down, Move, Up or whole strokes, so
 * that a UI hit or an overlapping part can change the outcome; where a test has to name the
 * touched part itself, it calls the paint board's pointer methods directly. A brush must be
 * selected before a touch paints. Positions are in world units: 100 screen pixels each, and 32
 * layer pixels each on Region01.
 */
#include "engine/core/Layers.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/input/Raycaster.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <ostream>
#include <string>

namespace tintwell::test {
namespace {

using engine::Vector2;

// Sheet pixels of the fixture's parts.
constexpr engine::RectInt Region01Rect{0, 0, 32, 32};
constexpr engine::RectInt Region02Rect{40, 0, 16, 16};
constexpr engine::RectInt OutlineRect{64, 0, 32, 32};

// A strip of screen that a UI element covers, in front of everything in the world.
class UiStrip : public engine::IRaycaster {
public:
    // The range is half open and in screen pixels: a touch at fromX hits, one at toX does not. The
    // height of the touch plays no part.
    UiStrip(engine::Object* element, float fromX, float toX) : element_(element), fromX_(fromX), toX_(toX) {}
    int Priority() const override { return 0; }
    void Raycast(Vector2 at, std::vector<engine::RaycastResult>& results) override {
        if (at.x >= fromX_ && at.x < toX_)
            results.push_back({element_, 0, 0, 0, 0, at});
    }

private:
    // Not owned; the object belongs to the scene it was created in.
    engine::Object* element_;
    float fromX_, toX_;
};

class PaintBoardStrokeTest : public PaintBoardFixture {
protected:
    PaintBoardStrokeTest() {
        marker = AddBrush("Marker", true);
        Open();
    }
    // Null without a selected brush, and also when the brush has no stroke. The raw pointer does
    // not keep the command alive, so use it at once and fetch it again after further touches.
    const StrokeCommand* CurrentStroke() const {
        return factory->SelectedBrush() ? factory->SelectedBrush()->CurrentStrokeCommand().get() : nullptr;
    }
    // The layer pixel under a world point of Region01.
    engine::Rgba8 Region01At(Vector2 world) const {
        // Region01 is centred on the world's origin and spans -0.5 to 0.5, so its middle is pixel
        // 16. For example (0.3, -0.3) gives 25.6 and 6.4, cut to pixel (25, 6). Points outside the
        // part would read another place on the sheet.
        return Layer().GetPixel(static_cast<int>(16 + 32 * world.x), static_cast<int>(16 + 32 * world.y));
    }
    // Exact, so a pixel the brush's edge only partly covers is not red; the checks for red
    // therefore look at points on the stroke's middle line.
    bool Red(engine::Rgba8 p) const { return p.r == 255 && p.g == 0 && p.b == 0; }

    std::shared_ptr<PaintBrushAsset> marker;
};

TEST_F(PaintBoardStrokeTest, AStrokeLandsInsideItsPartAndNowhereElse) {
    Select("Marker");
    Stroke({-0.3f, -0.3f}, {0.45f, -0.35f});
    EXPECT_TRUE(Painted(Region01Rect));
    // The stroke is 0.4 of its way along at x = 0, where its height is -0.3 - 0.4 * 0.05 = -0.32.
    EXPECT_TRUE(Red(Region01At({0, -0.32f})));
    EXPECT_FALSE(Painted(Region02Rect));
    EXPECT_FALSE(Painted(OutlineRect));
    // The empty columns between the parts on the sheet, 32 to 39 and 56 to 63, must stay bare too:
    // paint there would have run over a part's edge.
    EXPECT_FALSE(Painted({32, 0, 8, 32}));
    EXPECT_FALSE(Painted({56, 0, 8, 32}));
    EXPECT_TRUE(paint->IsDirty());
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 1u);
}

TEST_F(PaintBoardStrokeTest, WithoutASelectedBrushNothingPaints) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    EXPECT_FALSE(Painted({0, 0, SheetWidth, SheetHeight}));
    EXPECT_FALSE(paint->IsDirty());
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u);
}

// Which part a touch paints: the top-most under the finger by sorting order, the overlapping part on
// equal orders, and the touched part where nothing overlaps it.
struct PartChoiceCase {
    // Names the case in the test's output, so it may hold only letters, digits and underscores and
    // must differ from the other cases' names.
    const char* name;
    int region02Order;
    Vector2 touch;
    const char* touchedPart;
    const char* expected;
};

class PartChoiceTest : public PaintBoardFixture, public ::testing::WithParamInterface<PartChoiceCase> {};

TEST_P(PartChoiceTest, ChoosesThePartByItsSortingOrder) {
    AddBrush("Marker", true);
    page->FindChild("Region02")->GetComponent<engine::SpriteRenderer>()->sortingOrder =
        GetParam().region02Order;
    Open();
    Select("Marker");
    // Called directly, past the raycast, so that the touched part can differ from the one on top:
    // in the first case Region01 is reported as touched and Region02 must still be chosen.
    paint->OnPointerDown(ScreenOf(GetParam().touch), Part(GetParam().touchedPart));
    ASSERT_NE(factory->SelectedBrush()->CurrentStrokeCommand(), nullptr);
    EXPECT_EQ(factory->SelectedBrush()->CurrentStrokeCommand()->RootItem(), Part(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartChoiceTest,
    ::testing::Values(PartChoiceCase{"higherPartAbove", 2, {0.25f, 0.25f}, "Region01", "Region02"},
                      PartChoiceCase{
                          "equalOrdersGoToTheOverlappingPart", 1, {0.25f, 0.25f}, "Region01", "Region02"},
                      PartChoiceCase{"lowerPartStaysBelow", 0, {0.25f, 0.25f}, "Region01", "Region01"},
                      PartChoiceCase{"touchedAboveALowerPart", 2, {0.25f, 0.25f}, "Region02", "Region02"},
                      PartChoiceCase{"nothingOverlapsThere", 2, {-0.25f, -0.25f}, "Region01", "Region01"}),
    [](const auto& info) { return std::string(info.param.name); });

// No order is changed here, so this also pins the fixture's own: Region02 lies above Region01. The
// touch alone, without a move, already leaves paint.
TEST_F(PaintBoardStrokeTest, ATouchThroughTheEventSystemPaintsThePartDrawnOnTop) {
    Select("Marker");
    Down({0.25f, 0.25f});
    ASSERT_NE(CurrentStroke(), nullptr);
    EXPECT_EQ(CurrentStroke()->RootItem(), Part("Region02"));
    EXPECT_EQ(CurrentStroke()->RootItemName(), "Region02");
    EXPECT_TRUE(Painted(Region02Rect));
    EXPECT_FALSE(Painted(Region01Rect));
}

TEST_F(PaintBoardStrokeTest, TouchesThatHitTheUINeitherStartNorExtendStrokes) {
    engine::Object* palette = scene.CreateObject("Palette");
    palette->SetLayer(engine::Layers::UI);
    UiStrip strip(palette, 40, 80); // world x -0.6 .. -0.2
    events.RegisterRaycaster(&strip);
    Select("Marker");
    // Screen x 70 and 75, both inside the strip's 40 to 80, so the down itself is swallowed and no
    // stroke exists for the moves to extend.
    Stroke({-0.3f, 0}, {-0.25f, 0}, 2);
    EXPECT_FALSE(Painted(Region01Rect));
    EXPECT_FALSE(paint->IsDirty());
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u);

    // Screen x 130, clear of the strip: this stroke does start, and only its move to x 70 is
    // covered.
    Down({0.3f, -0.3f});
    Move({-0.3f, -0.3f}); // onto the strip: the move is dropped
    EXPECT_FALSE(Red(Region01At({-0.3f, -0.3f})));
    // Halfway between the down and the dropped move: no line may be drawn towards a point that was
    // never accepted.
    EXPECT_FALSE(Red(Region01At({0, -0.3f})));
    // The strip is a local of this test while the event system comes from the fixture, which would
    // otherwise keep a pointer to a dead object.
    events.UnregisterRaycaster(&strip);
}

TEST_F(PaintBoardStrokeTest, OnlyTheFirstFingersMovesExtendAStroke) {
    Select("Marker");
    Down({-0.3f, -0.3f}, 1);
    Down({0.9f, 0.2f}, 2); // the second finger, off every part, then over the stroke's part
    Move({0.2f, -0.1f}, 2);
    Move({-0.2f, -0.1f}, 2);
    // The first finger's dab is centred on row 6 (16 - 9.6 = 6.4), well away from rows 14 to 19,
    // while the second finger's moves pass beside them on row 12.
    EXPECT_FALSE(Painted({0, 14, 32, 6}));
    Move({0.3f, -0.3f}, 1);
    EXPECT_TRUE(Red(Region01At({0, -0.3f})));
}

TEST_F(PaintBoardStrokeTest, LeavingThePartPausesTheStrokeAndComingBackJoinsItToTheLastDrawnPoint) {
    Select("Marker");
    Down({-0.3f, -0.3f});
    Move({-0.2f, -0.3f});
    Move({0.2f, 0.2f});  // onto Region02, drawn above: the stroke pauses there
    Move({0.3f, 0.35f}); // over Region02: nothing
    EXPECT_FALSE(Painted(Region02Rect));
    // The pixel of Region01 hidden under Region02 must stay bare as well: the stroke neither
    // switches parts nor paints on beneath the upper one.
    EXPECT_FALSE(Red(Region01At({0.3f, 0.35f})));
    // These two points alone would only mark column 28, rows 4 to 8. The pixel checked below is at
    // column 25, row 13, so it turns red only through the joining line.
    Move({0.4f, -0.25f}); // back on Region01; drawing resumes with the next move
    Move({0.4f, -0.35f});
    // The joined line runs from (0.2, 0.2), where drawing paused, through (0.3, -0.075).
    EXPECT_TRUE(Red(Region01At({0.3f, -0.075f})));
    EXPECT_FALSE(Painted(Region02Rect));
}

TEST_F(PaintBoardStrokeTest, TheStrokeEndEffectTakesTheStrokesColourAndShowsOneAtATime) {
    Select("Marker", {0.2f, 0.4f, 0.6f, 1});
    Stroke({-0.3f, -0.3f}, {-0.1f, -0.3f}, 2);
    Stroke({0.1f, -0.3f}, {0.3f, -0.3f}, 2);
    int effects = 0;
    // The effects are looked for among the scene's roots, and destroyed ones are passed over
    // because only a living effect counts as shown.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (engine::Object* root = scene.Root(i); root->Name() == "StrokeEnd" && !root->IsDestroyed()) {
            ++effects;
            EXPECT_EQ(root->GetComponent<engine::ParticleSystem>()->startColor,
                      (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
            // The first stroke ended at -0.1 and the second at 0.3: the effect already showing
            // stays where it is, and the second stroke adds none.
            EXPECT_NEAR(root->GetTransform().Position().x, -0.1f, 1e-4f);
        }
    EXPECT_EQ(effects, 1);
}

// The sparkle shows only where the stroke ended on the page.
struct SparkleCase {
    const char* name;
    engine::Vector2 lift;
    bool shown;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it the struct would
// be shown as raw bytes, pointer included, which can differ from run to run.
void PrintTo(const SparkleCase& c, std::ostream* out) {
    *out << c.name;
}

class StrokeEndSparkleTest : public PaintBoardStrokeTest,
                             public ::testing::WithParamInterface<SparkleCase> {};

TEST_P(StrokeEndSparkleTest, ShowsOnlyOnThePage) {
    Select("Marker");
    Down({-0.3f, -0.3f});
    // Both cases have a real stroke on the part by now, so that the place of the lift alone
    // decides whether the sparkle shows.
    Move({-0.1f, -0.3f});
    Move(GetParam().lift);
    Up(GetParam().lift);
    const engine::Object* sparkle = nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (engine::Object* root = scene.Root(i); root->Name() == "StrokeEnd" && !root->IsDestroyed())
            sparkle = root;
    ASSERT_EQ(sparkle != nullptr, GetParam().shown);
    if (sparkle) {
        EXPECT_NEAR(sparkle->GetTransform().Position().x, GetParam().lift.x, 1e-4f);
        EXPECT_NEAR(sparkle->GetTransform().Position().y, GetParam().lift.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifts, StrokeEndSparkleTest,
                         ::testing::Values(SparkleCase{"onThePart", {0.1f, -0.3f}, true},
                                           SparkleCase{"offThePage", {0.8f, -0.3f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintBoardStrokeTest, ABrushWithoutAChosenColourPaintsWhiteAndShowsNoEffect) {
    // Selected on the factory itself, because the fixture's Select would also give the brush a
    // colour.
    BrushBase* brush = factory->SelectBrush("Marker");
    engine::Object* part = Part("Region01");
    paint->OnPointerDown(ScreenOf({-0.3f, -0.3f}), part);
    EXPECT_EQ(brush->CurrentStrokeCommand()->StrokeColor(), engine::Color::White());
    paint->OnPointerUp(ScreenOf({-0.3f, -0.3f}), part);
    Frame();
    // Destroyed roots are not passed over here: no effect may have been created at all.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        EXPECT_NE(scene.Root(i)->Name(), "StrokeEnd");
}

// The stroke speed: the first finger's movement per second over 1000 pixels, held within 0..1, then
// smoothed with the brush's smoothing time.
struct SpeedCase {
    const char* name;
    float pixelsPerSecond;
    float target;
};

class StrokeSpeedTest : public PaintBoardFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StrokeSpeedTest, FollowsTheFingerWithTheBrushesSmoothing) {
    AddBrush("Marker", true)->smoothTime = 0.1f;
    Open();
    Select("Marker");
    // For example 500 pixels a second are 5 units a second, of which one frame gets its
    // FrameSeconds share.
    const float step = GetParam().pixelsPerSecond * FrameSeconds / 100; // world units per frame
    Down({-0.45f, 0});
    float expected = 0, velocity = 0;
    // From 0 towards 0 this stays 0: putting the finger down is no movement. The velocity is
    // passed by reference and carries over from frame to frame, so the calls must match the
    // board's frames one for one.
    expected = engine::SmoothDamp(expected, 0, velocity, 0.1f, FrameSeconds); // the frame of the down
    for (int i = 1; i <= 20; ++i) {
        Move({-0.45f + step * static_cast<float>(i % 2),
              0}); // to and fro: the speed is the distance, and touches stay on the screen
        expected = engine::SmoothDamp(expected, GetParam().target, velocity, 0.1f, FrameSeconds);
        // Stops at the first frame that is off, since each later value builds on the one before.
        ASSERT_NEAR(paint->SmoothSpeed(), expected, 1e-4f) << "frame " << i;
    }
    EXPECT_NEAR(paint->SmoothSpeed(), GetParam().target, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StrokeSpeedTest,
                         ::testing::Values(SpeedCase{"still", 0, 0}, SpeedCase{"half", 500, 0.5f},
                                           SpeedCase{"full", 1000, 1}, SpeedCase{"faster", 3000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell::test
