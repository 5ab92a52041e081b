/*
 * Checks how a canvas turns its own units into screen pixels. Each scaling case gives a screen
 * size, a matching rule and the expected factor, which the test looks for in the canvas, in the
 * root's size and in a child's screen rectangle. The expected factors rest on the scaler's default
 * reference of 1280 x 800, as no test sets another. The plain tests cover a canvas without a
 * scaler and elements that have no screen rectangle.
 */
#include "UIFixtures.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <cmath>

using namespace engine;
using namespace engine::testing;

namespace {

struct ScalingCase {
    const char* name;
    Vector2 screen;
    // 0 follows the width ratio and 1 the height ratio, while 0.5 gives their geometric mean. For
    // 1024 x 768 the ratios are 0.8 and 0.96, and the mean is about 0.876.
    float match;
    float scale;
    CanvasScaler::Match mode = CanvasScaler::Match::WidthOrHeight;
};

class CanvasTest : public RectFixture {};

class CanvasScaling : public RectFixture, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(CanvasScaling, CanvasUnitsArePixelsOfTheReferenceResolution) {
    const ScalingCase& c = GetParam();
    Screen::Of(scene).SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    RectTransform& root = RectTransform::Create(scene, "Canvas");
    auto* scaler = root.GetObject().AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = c.match;
    scaler->match = c.mode;
    Canvas& canvas = *root.GetObject().AddComponent<Canvas>();
    RectTransform& badge = Child(root, "Badge", {100, 50});
    // With anchors and pivot in the bottom left corner, the position counts from the canvas's own
    // corner. The screen rectangle is then the local one times the scale: at 2 it is {20, 40, 200,
    // 100}.
    badge.SetAnchors({0, 0}, {0, 0});
    badge.SetPivot({0, 0});
    badge.SetAnchoredPosition({10, 20});

    // No frame has run, so the factor and the sizes have to be right as soon as they are asked
    // for.
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4);
    // The root covers the whole screen, so a larger factor means fewer units: 2560 / 2 = 1280.
    EXPECT_NEAR(root.Size().x, c.screen.x / c.scale, 1e-2);
    EXPECT_NEAR(root.Size().y, c.screen.y / c.scale, 1e-2);
    EXPECT_TRUE(RectNear(*badge.ScreenRect(), {10 * c.scale, 20 * c.scale, 100 * c.scale, 50 * c.scale}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaling,
    ::testing::Values(
        ScalingCase{"Reference", {1280, 800}, 0.5f, 1}, ScalingCase{"DoubleDensity", {2560, 1600}, 0.5f, 2},
        ScalingCase{"FourByThreeBlended", {1024, 768}, 0.5f, std::sqrt(0.8f * 0.96f)},
        ScalingCase{"FourByThreeByWidth", {1024, 768}, 0, 0.8f},
        ScalingCase{"FourByThreeByHeight", {1024, 768}, 1, 0.96f},
        // The short side against the reference's 800, turned either way.
        ScalingCase{"PhoneLandscapeByShortSide", {2400, 1080}, 0.5f, 1.35f, CanvasScaler::Match::ShortSide},
        ScalingCase{"PhonePortraitByShortSide", {1080, 2400}, 0.5f, 1.35f, CanvasScaler::Match::ShortSide},
        ScalingCase{"FourByThreeByShortSide", {1024, 768}, 0.5f, 0.96f, CanvasScaler::Match::ShortSide}),
    [](const auto& info) { return info.param.name; });

TEST_F(CanvasTest, ACanvasWithoutScalerUsesScreenPixels) {
    Screen::Of(scene).SetSize(1024, 768);
    RectTransform& root = RectTransform::Create(scene, "Canvas");
    root.GetObject().AddComponent<Canvas>();
    RectTransform& full = Child(root, "Full");
    full.StretchOverParent();
    EXPECT_TRUE(RectNear(*full.ScreenRect(), {0, 0, 1024, 768}));
}

TEST_F(CanvasTest, AnElementWithoutCanvasOrInactiveHasNoScreenRect) {
    RectTransform& loose = Root({100, 100});
    EXPECT_FALSE(loose.ScreenRect().has_value());
    RectTransform& root = RectTransform::Create(scene, "Canvas");
    root.GetObject().AddComponent<Canvas>();
    RectTransform& hidden = Child(root, "Hidden");
    hidden.GetObject().SetActive(false);
    EXPECT_FALSE(hidden.ScreenRect().has_value());
}

} // namespace
