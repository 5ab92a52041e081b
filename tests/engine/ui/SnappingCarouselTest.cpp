/*
 * Checks a row of panels that comes to rest with one of them in the centre, and the effects that
 * are fed by each panel's distance from that centre. A drag or GoToPanel starts a movement, frames
 * carry it out, and the tests read the content's position once it has settled. A recording effect
 * stands beside the built-in scale effect and counts its calls, which shows both the values handed
 * over and whether the carousel did any work in a frame. Panels are 340 apart, and that number
 * runs through the expected results.
 */
#include "engine/ui/SnappingCarousel.h"

#include "UIScene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include <functional>
#include <map>
#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

// Notes the value each panel received at the latest update, and how many calls came in all.
class RecordingEffect : public ComponentOf<RecordingEffect, TransitionEffectBase> {
public:
    // Later calls overwrite the panel's earlier value, so after a few frames the map holds only
    // the latest ones, while calls goes on counting until a test resets it.
    void OnTransition(RectTransform& panel, float value) override {
        values[panel.GetObject().Name()] = value;
        ++calls;
    }
    std::map<std::string, float> values;
    int calls = 0;
};

// Five 300-wide panels 40 apart in a full-width view; the row is padded so that every panel can reach
// the centre: panel i is centred when the content sits at x = -340 i.
class SnappingCarouselTest : public UIScene {
protected:
    SnappingCarouselTest()
        : view(Panel("Categories", {0, 200, 1280, 400})),
          content(RectTransform::Create(scene, "Content", &view.GetObject())),
          scroll(*view.GetObject().AddComponent<ScrollRect>()),
          carousel(*view.GetObject().AddComponent<SnappingCarousel>()) {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        auto* row = content.GetObject().AddComponent<HorizontalLayoutGroup>();
        row->spacing = 40;
        // (1280 - 300) / 2 = 490 on either side puts the first panel in the centre at x = 0. The
        // content is then 980 + 5 * 300 + 4 * 40 = 2640 wide and can scroll by 1360, which is just
        // enough to centre panel 4.
        row->padding = {490, 490, 50, 50};
        content.GetObject().AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        // Centred pivots: the scale effect must not move the panels' centres.
        for (const char* name : {"Animals", "Fantasy", "Food", "Nature", "Space"})
            Panel(content.GetObject(), name, {0, 0, 300, 300}).GetRectTransform().SetPivot({0.5f, 0.5f});
        scroll.content = &content;
        scroll.vertical = false;
        Frames();
    }
    float ContentX() const { return content.AnchoredPosition().x; }
    // Looks the panel up in the carousel's current list at each call and does not check the index.
    RectTransform& PanelAt(int i) const { return *carousel.Panels()[static_cast<std::size_t>(i)]; }

    UIImage& view;
    RectTransform& content;
    ScrollRect& scroll;
    SnappingCarousel& carousel;
};

// The halfway point is 170. After -150 panel 0 is still the nearer one, 150 away against 190;
// after -200 panel 1 is, 140 away against 200. -700 lies 20 past panel 2.
struct SwipeCase {
    const char* name;
    float distance; // the finger's travel, negative to the left
    int panel;
};

class Swipe : public SnappingCarouselTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, ReleasingSnapsToThePanelNearestTheCentre) {
    Drag({640, 400}, {640 + GetParam().distance, 400});
    Frames(120);
    EXPECT_NEAR(ContentX(), -340.0f * static_cast<float>(GetParam().panel), 0.01);
    EXPECT_EQ(carousel.CenteredPanel(), GetParam().panel);
    EXPECT_EQ(carousel.TargetPanel(), GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipe,
                         ::testing::Values(SwipeCase{"ShortSwipeSpringsBack", -150, 0},
                                           SwipeCase{"PastHalfwayGoesOn", -200, 1},
                                           SwipeCase{"TwoPanels", -700, 2},
                                           SwipeCase{"BeyondTheFirstComesBack", 300, 0}),
                         [](const auto& info) { return info.param.name; });

// A frame covers snappingSpeed times 1/60 of the remaining way. The first one uses a speed of 10
// and goes a sixth of the way to -680; at 1000 the share would exceed the whole way, and the
// content must land on the panel instead of passing it.
TEST_F(SnappingCarouselTest, TheSnappingSpeedSetsHowMuchOfTheWayEachFrameCovers) {
    carousel.GoToPanel(2);
    Frames();
    EXPECT_NEAR(ContentX(), -680.0f * 10 / 60, 0.01);
    carousel.snappingSpeed = 1000;
    Frames();
    EXPECT_NEAR(ContentX(), -680, 1e-3);
}

TEST_F(SnappingCarouselTest, GoingToAPanelSettlesThereAndClampsToThePanels) {
    carousel.GoToPanel(3);
    Frames(120);
    EXPECT_NEAR(ContentX(), -1020, 0.01);
    // An index past the end goes to the last panel, number 4, at -340 * 4 = -1360.
    carousel.GoToPanel(99);
    Frames(120);
    EXPECT_NEAR(ContentX(), -1360, 0.01);
    EXPECT_EQ(carousel.CenteredPanel(), 4);
}

// A displacement is placed within its range, sent through the curve and spread over minMaxValue.
// For Animals, (-340 + 680) / 1360 = 0.25, the curve gives 0.5, and 0.2 + 0.5 * 0.8 = 0.6. Space
// is 1020 away and gets the value of the range's edge, while Displacement itself stays unclamped.
TEST_F(SnappingCarouselTest, EachEffectGetsEveryPanelsMappedDisplacementOncePerUpdate) {
    auto& effect = *view.GetObject().AddComponent<RecordingEffect>();
    effect.minMaxDisplacement = {-680, 680};
    effect.function = Curve{{0, 0, KeyMode::Linear}, {0.5f, 1, KeyMode::Linear}, {1, 0, KeyMode::Linear}};
    effect.minMaxValue = {0.2f, 1};
    carousel.GoToPanel(1);
    Frames();
    // Drops the calls of the first frame, so that the count below belongs to one update of a
    // carousel still on its way.
    effect.calls = 0;
    Frames();
    EXPECT_EQ(effect.calls, 5) << "a moving carousel hands over every panel at every update";
    Frames(120);

    EXPECT_NEAR(effect.values["Fantasy"], 1, 1e-4);    // at the centre
    EXPECT_NEAR(effect.values["Animals"], 0.6f, 1e-4); // one panel left: displacement -340
    EXPECT_NEAR(effect.values["Food"], 0.6f, 1e-4);
    EXPECT_NEAR(effect.values["Nature"], 0.2f, 1e-4); // at the range's edge, 680
    EXPECT_NEAR(effect.values["Space"], 0.2f, 1e-4);  // beyond it
    EXPECT_NEAR(carousel.Displacement(PanelAt(4)), 1020, 1e-2);
}

TEST_F(SnappingCarouselTest, TheScaleEffectScalesPanelsUntilSwitchedOff) {
    // Panel 0 is in the middle of the range, where the curve gives 1. Panel 1 is at its edge,
    // where the curve gives 1.5, and that must come through without being cut to 1.
    carousel.scaleEffect = {{-340, 340}, Curve::Linear(0, 0.5f, 1, 1.5f), {0, 1}};
    Frames();
    EXPECT_NEAR(PanelAt(0).GetTransform().LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(PanelAt(1).GetTransform().LocalScale().x, 1.5f, 1e-4);

    carousel.scaleEffectEnabled = false;
    // A scale that the effect would not produce, so a panel that is still being scaled would show
    // up.
    PanelAt(1).GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    Frames();
    EXPECT_EQ(PanelAt(1).GetTransform().LocalScale(), (Vector3{0.3f, 0.3f, 0.3f}));
}

// The cases run in turn on one carousel and their changes add up, so their order matters: the
// scale set from outside is put right only while the scale effect is on, and hiding a panel lowers
// the count for whatever follows.
TEST_F(SnappingCarouselTest, AStillCarouselRunsItsEffectsAgainOnlyWhenWhatTheyWouldBeHandedChanges) {
    auto& effect = *view.GetObject().AddComponent<RecordingEffect>();
    // Read while the carousel rests on panel 0. The cases let it settle there again, so the
    // restored scale can be compared exactly.
    const float settledScale = PanelAt(2).GetTransform().LocalScale().x;
    struct Case {
        const char* change;
        std::function<void()> make;
        int calls;
    };
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"the content moved",
         [&] {
             content.SetAnchoredPosition({-100, 0});
         },
         5},
        {"an effect's mapping",
         [&] {
             effect.minMaxValue = {0, 2};
         },
         5},
        {"a panel's scale, from outside",
         [&] {
             PanelAt(2).GetTransform().SetLocalScale({2, 2, 2});
         },
         5},
        {"the scale effect switched off", [&] { carousel.scaleEffectEnabled = false; }, 5},
        {"a panel hidden", [&] { PanelAt(4).GetObject().SetActive(false); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Lets the previous change die down first; otherwise its calls would be counted for this
        // case.
        Frames(200);
        effect.calls = 0;
        c.make();
        Frames();
        EXPECT_EQ(effect.calls, c.calls);
        Frames(200);
        effect.calls = 0;
        Frames(3);
        EXPECT_EQ(effect.calls, 0) << "settled again";
        if (std::string(c.change) == "a panel's scale, from outside") {
            EXPECT_EQ(PanelAt(2).GetTransform().LocalScale().x, settledScale);
        }
    }
}

TEST_F(SnappingCarouselTest, ADisabledCarouselNeitherSnapsNorRunsEffects) {
    auto& effect = *view.GetObject().AddComponent<RecordingEffect>();
    carousel.SetEnabled(false);
    // With no glide, the content stays where the finger left it, at -200, so any further movement
    // would be snapping.
    scroll.inertia = false;
    Drag({640, 400}, {440, 400});
    Frames(30);
    EXPECT_NEAR(ContentX(), -200, 0.5);
    EXPECT_EQ(effect.calls, 0);

    carousel.SetEnabled(true);
    // Once enabled, the carousel picks up from the current position: -200 is nearer to panel 1 at
    // -340 than to panel 0.
    Frames(120);
    EXPECT_NEAR(ContentX(), -340, 0.01);
}

} // namespace
