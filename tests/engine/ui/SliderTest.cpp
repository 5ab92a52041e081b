/*
 * Checks that a slider keeps its value in range, draws it as the length of a fill, reports changes
 * and follows a finger. The fixture puts the slider on a 400-wide track that starts at x = 100, so
 * the value is the distance from there divided by 400. A listener stores each reported value in
 * order, which lets the tests compare the whole history.
 */
#include "engine/ui/Slider.h"

#include "UIScene.h"

#include <limits>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class SliderTest : public UIScene {
protected:
    SliderTest()
        : track(Panel("Progress", {100, 100, 400, 20})), fill(Panel(track.GetObject(), "Fill", {0, 0, 0, 0})),
          slider(*track.GetObject().AddComponent<Slider>()) {
        fill.GetRectTransform().StretchOverParent();
        slider.fillRect = &fill.GetRectTransform();
        slider.onValueChanged.AddListener([this](float v) { values.push_back(v); });
        Frames();
    }

    UIImage& track;
    UIImage& fill;
    Slider& slider;
    std::vector<float> values;
};

struct ClampCase {
    const char* name;
    float min, max, set, expected;
};

class SliderClamping : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

// The range is set first, since the value is clamped against it: 25 in 10 to 20 becomes 20, and
// infinity becomes the maximum.
TEST_P(SliderClamping, KeepsTheValueInsideItsRange) {
    slider.minValue = GetParam().min;
    slider.maxValue = GetParam().max;
    slider.SetValue(GetParam().set);
    EXPECT_FLOAT_EQ(slider.Value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamping,
    ::testing::Values(ClampCase{"Inside", 0, 1, 0.25f, 0.25f}, ClampCase{"BelowZero", 0, 1, -0.5f, 0},
                      ClampCase{"AboveOne", 0, 1, 1.7f, 1},
                      ClampCase{"Infinite", 0, 1, std::numeric_limits<float>::infinity(), 1},
                      ClampCase{"OwnRange", 10, 20, 25, 20}),
    [](const auto& info) { return info.param.name; });

// A quarter of 400 is 100, measured from the left end. Right to left, half the track is 200 wide
// and ends at x = 500, so it starts at 300.
TEST_F(SliderTest, TheFillGrowsWithTheValue) {
    slider.SetValue(0.25f);
    EXPECT_TRUE(RectNear(*fill.GetRectTransform().ScreenRect(), {100, 100, 100, 20}));
    slider.direction = Slider::Direction::RightToLeft;
    slider.SetValue(0.5f);
    EXPECT_TRUE(RectNear(*fill.GetRectTransform().ScreenRect(), {300, 100, 200, 20}));
}

// Repeating 0.5 adds no entry, and 3 is reported as the clamped value 1. The history is compared
// whole, so a notification during the fixture's own frame would fail this too.
TEST_F(SliderTest, ItNotifiesChangesOnlyAndNotWhenSetSilently) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(3);
    slider.SetValueWithoutNotify(0.1f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.1f);
}

// A press at x = 200 gives (200 - 100) / 400 = 0.25. The drag ends at 700, beyond the track's end
// at 500, and the value stays at 1.
TEST_F(SliderTest, AFingerSetsTheValueWhereItPressesAndDrags) {
    Pointer(RawPointerEvent::Kind::Down, {200, 110});
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4);
    Drag({200, 110}, {700, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 1);
}

} // namespace
