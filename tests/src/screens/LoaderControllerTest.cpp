/*
 * Drives a loader panel through Show, AddProgressAsync and Hide, and checks its panel, bar,
 * spinner and block panel after each call. The fixture builds and initialises the loader while it
 * is itself being constructed, so a test starts from a hidden loader. Frames are advanced by hand,
 * so progress tasks and the spinner's tween get only as far as a test runs them. A parameterised
 * fixture on top repeats one check for the combinations of the background flags.
 */
#include "screens/LoaderController.h"

#include "ScreenTestWidgets.h"
#include "engine/tween/TweenEngine.h"
#include "screens/LoaderBuilder.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tintwell {
namespace {

// The channels all differ, and the alpha is not the 0.5 expected while shown, so a swapped channel
// or an untouched alpha fails the comparison.
constexpr engine::Color Authored{0.2f, 0.3f, 0.4f, 0.8f};

class LoaderControllerTest : public ::testing::Test, protected test::ScreenFixture {
protected:
    LoaderController& Build() {
        LoaderLayout layout;
        layout.blockColor = Authored;
        LoaderController& built = BuildLoader(canvasRect, layout);
        RunFrames(1);
        built.Initialize();
        return built;
    }
    engine::UIImage& Spinner() { return *loader.loaderImage.Get(); }
    engine::Slider& Bar() { return *loader.progressBar.Get(); }
    engine::UIImage& Block() { return *loader.blockPanel.Get(); }
    bool IsShown() { return loader.mainPanel->GetObject().ActiveInHierarchy(); }

    // Build uses canvasRect from ScreenFixture, which is ready here because base classes are
    // constructed before members. The accessors above read this reference, so they must not be
    // called from within Build.
    LoaderController& loader = Build();
};

TEST_F(LoaderControllerTest, IsHiddenWhenBuilt) {
    EXPECT_FALSE(IsShown());
    EXPECT_FALSE(Bar().GetObject().ActiveSelf());
    EXPECT_FALSE(Block().GetObject().ActiveSelf());
    EXPECT_FALSE(Spinner().Enabled());
    EXPECT_EQ(Spinner().fillAmount, 0);
    EXPECT_EQ(loader.OriginalBlockPanelColor(), Authored) << "taken before the first hide";
}

TEST_F(LoaderControllerTest, StartUpShowsTheBarWithoutTheSpinnerAndStepsItPerTask) {
    loader.Show(true, false, false, false);
    EXPECT_TRUE(IsShown());
    EXPECT_TRUE(Bar().GetObject().ActiveInHierarchy());
    EXPECT_FALSE(Spinner().Enabled());
    EXPECT_EQ(Bar().Value(), 0);
    for (int step = 1; step <= 4; ++step) {
        // The bar moves during the call, to 0.75 on the third of four steps for example, while the
        // returned task finishes only after a frame has run.
        engine::Task<> progress = loader.AddProgressAsync(4);
        EXPECT_FLOAT_EQ(Bar().Value(), 0.25f * step);
        EXPECT_FALSE(progress.IsDone()) << "waits for the bar to be drawn";
        RunFrames(1);
        EXPECT_TRUE(progress.IsDone());
    }
    // A fifth step of four would be 1.25.
    loader.AddProgressAsync(4);
    EXPECT_EQ(Bar().Value(), 1) << "the slider clamps";
}

TEST_F(LoaderControllerTest, ASecondShowStartsTheStepsAgainWhileTheBarKeepsItsValue) {
    loader.Show(true, false, false, false);
    loader.AddProgressAsync(2);
    loader.Show(true, false, false, false);
    EXPECT_EQ(loader.CurrentProgressAmount(), 0);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.5f);
    // The value is worked out from the step count and not added to what the bar shows: the first
    // step of four takes the bar back from 0.5 to 0.25.
    loader.AddProgressAsync(4);
    EXPECT_FLOAT_EQ(Bar().Value(), 0.25f);
}

TEST_F(LoaderControllerTest, NoStepsFillsTheBar) {
    loader.Show(true, false, false, false);
    loader.AddProgressAsync(0);
    EXPECT_EQ(Bar().Value(), 1);
}

TEST_F(LoaderControllerTest, TheSpinnerFillsOncePerSpeedAndStartsOverFromWhereItWas) {
    loader.speed = 1;
    loader.Show(false, true, false, false);
    EXPECT_TRUE(Spinner().Enabled());
    // The expected amounts fit a round of about sixty frames at speed 1: some 30 frames give a
    // half, and 45 more make one and a quarter rounds, which shows as 0.25.
    RunFrames(31);
    EXPECT_NEAR(Spinner().fillAmount, 0.5f, 0.02f);
    RunFrames(45);
    EXPECT_NEAR(Spinner().fillAmount, 0.25f, 0.02f) << "each round starts again from empty";

    const float from = Spinner().fillAmount;
    loader.Show(false, true, false, false);
    RunFrames(1);
    EXPECT_GE(Spinner().fillAmount, from) << "a new show goes on from the current amount";
    // One frame adds about 1/60, so the bound leaves room for that step but not for a jump.
    EXPECT_LT(Spinner().fillAmount, from + 0.05f);
}

TEST_F(LoaderControllerTest, HidingEmptiesAndStopsTheSpinnerAndDropsTheBlockPanel) {
    loader.Show(true, true, false, true);
    RunFrames(10);
    loader.Hide();
    EXPECT_EQ(Spinner().fillAmount, 0);
    EXPECT_FALSE(Spinner().Enabled());
    EXPECT_FALSE(IsShown());
    EXPECT_FALSE(Bar().GetObject().ActiveSelf());
    EXPECT_FALSE(Block().GetObject().ActiveSelf());
    // A tween that outlived Hide would fill the spinner again during these frames.
    RunFrames(5);
    EXPECT_EQ(Spinner().fillAmount, 0);
    EXPECT_FALSE(engine::TweenEngine::Get(scene).IsTweening(&Spinner()));
}

// PrintTo is found by googletest through the argument's type, so a failing case is reported in
// words and not as raw bytes.
struct BackgroundCase {
    bool transparent;
    bool white;
    friend void PrintTo(const BackgroundCase& c, std::ostream* out) {
        *out << (c.transparent ? "transparent" : "opaque") << (c.white ? ", white" : ", black");
    }
};

class LoaderBackgroundTest : public LoaderControllerTest,
                             public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(LoaderBackgroundTest, TheBlockPanelShowsItsAuthoredColourAtHalfOpacity) {
    loader.Show(true, false, GetParam().transparent, GetParam().white);
    EXPECT_TRUE(Block().GetObject().ActiveInHierarchy());
    RunFrames(1);
    // The expected colour is the same for every combination of flags: red, green and blue stay as
    // authored and only the alpha is replaced.
    EXPECT_EQ(Block().color, (engine::Color{Authored.r, Authored.g, Authored.b, 0.5f}));
    EXPECT_TRUE(Block().raycastTarget) << "it swallows input";
}

INSTANTIATE_TEST_SUITE_P(Flags, LoaderBackgroundTest,
                         ::testing::Values(BackgroundCase{false, false}, BackgroundCase{true, false},
                                           BackgroundCase{false, true}, BackgroundCase{true, true}));

} // namespace
} // namespace tintwell
