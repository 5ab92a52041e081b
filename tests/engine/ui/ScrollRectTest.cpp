/*
 * Checks how a scroll view turns a normalized position into a content position and back, and how
 * dragging, elastic ends, clamping and inertia move the content over time. Positions set from code
 * are read back at once, while springing and gliding need frames to pass, so those tests step the
 * scene and compare before and after. The shared fixture scrolls vertically; the tests of the
 * horizontal axis lay the content out again as a 1200-wide row. Changes of position reach a
 * listener that keeps the vertical part.
 */
#include "engine/ui/ScrollRect.h"

#include "UIScene.h"
#include "engine/ui/RectMask2D.h"

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// A 400 x 300 viewport at (100, 100) over a 400 x 1000 list pinned at its top: 700 units to scroll.
class ScrollRectTest : public UIScene {
protected:
    // The initializers depend on their order, which is that of the members below: the content is
    // created under the viewport, and the ScrollRect is added to the viewport's object. The
    // closing frame lets the scene take up the settings before a test begins.
    ScrollRectTest()
        : viewport(Panel("Viewport", {100, 100, 400, 300})),
          content(RectTransform::Create(scene, "Content", &viewport.GetObject())),
          scroll(*viewport.GetObject().AddComponent<ScrollRect>()) {
        viewport.GetObject().AddComponent<RectMask2D>();
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        scroll.content = &content;
        scroll.horizontal = false;
        scroll.onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p.y); });
        Frames();
    }
    // With anchors and pivot at the top edge, this is how far the list has moved up: 0 at its top,
    // 700 at its bottom.
    float ContentY() const { return content.AnchoredPosition().y; }

    UIImage& viewport;
    RectTransform& content;
    ScrollRect& scroll;
    std::vector<float> reported;
};

struct PositionCase {
    float normalized;
    float contentY;
};

class VerticalPosition : public ScrollRectTest, public ::testing::WithParamInterface<PositionCase> {};

// The content sits at 700 * (1 - normalized), so 0.9 gives 70. Reading the position back must undo
// the same mapping.
TEST_P(VerticalPosition, OneIsTheTopAndZeroTheBottom) {
    scroll.SetVerticalNormalizedPosition(GetParam().normalized);
    EXPECT_NEAR(ContentY(), GetParam().contentY, 1e-3);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), GetParam().normalized, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, VerticalPosition,
                         ::testing::Values(PositionCase{1, 0}, PositionCase{0, 700}, PositionCase{0.5f, 350},
                                           PositionCase{0.9f, 70}));

// The row is 1200 wide in a 400-wide view, which leaves 800 to scroll. Horizontally the content
// moves the other way, to the left, so position 1 is x = -800.
TEST_F(ScrollRectTest, HorizontalZeroShowsTheLeftEnd) {
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({1200, 0});
    scroll.horizontal = true;
    scroll.SetHorizontalNormalizedPosition(0);
    EXPECT_NEAR(content.AnchoredPosition().x, 0, 1e-3);
    scroll.SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content.AnchoredPosition().x, -800, 1e-3);
}

// Without the clamp these would be 700 * (1 - 1.5) = -350 and 700 * (1 + 2) = 2100.
TEST_F(ScrollRectTest, ClampedMovementKeepsSetPositionsInRange) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    scroll.SetVerticalNormalizedPosition(1.5f);
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    scroll.SetVerticalNormalizedPosition(-2);
    EXPECT_NEAR(ContentY(), 700, 1e-3);
}

// The overshoot follows the same mapping carried past its ends: 700 * (1 + 0.5) = 1050 below the
// bottom, and -800 * 1.25 = -1000 to the right of the end.
struct OvershootCase {
    const char* name;
    bool horizontalList;
    float normalized;
    float overshotAt; // the content's position on the scrolling axis, set beyond the end
    float restsAt;
};

class Overshoot : public ScrollRectTest, public ::testing::WithParamInterface<OvershootCase> {
protected:
    float Along() const { return GetParam().horizontalList ? content.AnchoredPosition().x : ContentY(); }
};

TEST_P(Overshoot, AnElasticViewSpringsBackToItsEnd) {
    if (GetParam().horizontalList) {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({1200, 0});
        scroll.horizontal = true;
        scroll.vertical = false;
        scroll.SetHorizontalNormalizedPosition(GetParam().normalized);
    } else {
        scroll.SetVerticalNormalizedPosition(GetParam().normalized);
    }
    EXPECT_NEAR(Along(), GetParam().overshotAt, 1e-3);
    // Two frames in, the content must have left the overshoot by more than one unit and be nearer
    // its end. This tells a spring that has started from one that does nothing; the 60 frames
    // after it test where it stops.
    Frames(2);
    float moving = Along();
    EXPECT_GT(std::abs(moving - GetParam().overshotAt), 1);
    EXPECT_LT(std::abs(moving - GetParam().restsAt), std::abs(GetParam().overshotAt - GetParam().restsAt));
    Frames(60);
    EXPECT_NEAR(Along(), GetParam().restsAt, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Overshoot,
                         ::testing::Values(OvershootCase{"AboveTheTop", false, 1.5f, -350, 0},
                                           OvershootCase{"BelowTheBottom", false, -0.5f, 1050, 700},
                                           OvershootCase{"LeftOfTheStart", true, -0.25f, 200, 0},
                                           OvershootCase{"RightOfTheEnd", true, 1.25f, -1000, -800}),
                         [](const auto& info) { return info.param.name; });

// The finger moves up by 200 and the list follows it one to one. Only the last report is compared,
// as the number of reports during a drag does not matter here.
TEST_F(ScrollRectTest, AFingerDragsTheContentAndReportsThePosition) {
    scroll.inertia = false;
    Drag({300, 150}, {300, 350});
    EXPECT_NEAR(ContentY(), 200, 0.5);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 1 - 200.0f / 700, 1e-3);
}

// The events are sent one by one so that the pull can be read while the finger is still down. The
// finger travels 200 downwards from the top of the list, and the content must follow by more than
// 20 but less than the full 200.
TEST_F(ScrollRectTest, PullingPastTheTopGivesLessThanTheFingerMovesThenSpringsBack) {
    scroll.inertia = false;
    Pointer(RawPointerEvent::Kind::Down, {300, 350});
    for (int y = 330; y >= 150; y -= 20)
        Pointer(RawPointerEvent::Kind::Move, {300, static_cast<float>(y)});
    float pulled = ContentY();
    EXPECT_LT(pulled, -20);
    EXPECT_GT(pulled, -200);
    Pointer(RawPointerEvent::Kind::Up, {300, 150});
    Frames(60);
    EXPECT_NEAR(ContentY(), 0, 0.5);
}

TEST_F(ScrollRectTest, AClampedViewStopsAtItsEdges) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    Drag({300, 350}, {300, 150});
    EXPECT_NEAR(ContentY(), 0, 1e-3);
    // This starts the list at 630, so dragging up by 200 would reach 830 if the edge did not hold
    // it at 700.
    scroll.SetVerticalNormalizedPosition(0.1f);
    Drag({300, 150}, {300, 350});
    EXPECT_NEAR(ContentY(), 700, 1e-3);
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
    Drag({300, 120}, {300, 220}, 4);
    float released = ContentY();
    Frames();
    float speedAfterOneFrame = ContentY() - released;
    EXPECT_GT(speedAfterOneFrame, 1);
    Frames(30);
    float later = ContentY();
    Frames();
    // Compares the distance covered in one frame, early and late, since a glide that kept its
    // speed would cover the same in both.
    EXPECT_LT(ContentY() - later, speedAfterOneFrame);
    Frames(600);
    // An exact comparison: the velocity has to end at zero, not just become very small.
    EXPECT_EQ(scroll.Velocity(), (Vector2{}));
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWhenReleased) {
    scroll.inertia = false;
    Drag({300, 120}, {300, 220}, 4);
    float released = ContentY();
    Frames(5);
    EXPECT_EQ(ContentY(), released);
}

} // namespace
