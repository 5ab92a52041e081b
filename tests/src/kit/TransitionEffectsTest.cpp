/*
 * Feeds transition values for carousel panels to the audio, rotation, scale and translation
 * effects and checks what each does to the panel or its nested item. Most tests call OnTransition
 * directly on panels that the fixture builds, while the last one lets a laid-out carousel produce
 * the values over many frames. The fixture also captures logged errors, so that a panel lacking
 * what an effect needs can be shown to be reported once.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "kit/transitions/FadeAudio.h"
#include "kit/transitions/ICategoryPanel.h"
#include "kit/transitions/RotateItem.h"
#include "kit/transitions/ScaleItem.h"
#include "kit/transitions/TranslateItem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// Keeps the volumes in the order they arrive, so a skipped update shows as a missing entry, while
// for the focus just the latest state is kept.
class RecordingCategory : public engine::ComponentOf<RecordingCategory>, public ICategoryPanel {
public:
    std::vector<float> volumes;
    bool isOnFocus = false;

    void UpdateMusicVolume(float volume) override { volumes.push_back(volume); }
    void SetIsOnFocus(bool focused) override { isOnFocus = focused; }
};

class TransitionEffectsTest : public ::testing::Test {
protected:
    TransitionEffectsTest() {
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(message);
        });
    }
    // The sink installed above captures this fixture, so the previous one must be back before
    // errors is destroyed.
    ~TransitionEffectsTest() override { engine::Log::SetSink(previousSink); }

    // Nests Picture in Frame in the panel, which gives the effects both a direct child and a
    // deeper path, "Frame/Picture", to look up.
    engine::RectTransform& Panel(const std::string& name) {
        auto& panel = engine::RectTransform::Create(scene, name, carousel);
        engine::RectTransform::Create(
            scene, "Picture", &engine::RectTransform::Create(scene, "Frame", &panel.GetObject()).GetObject());
        return panel;
    }
    static engine::Transform& Picture(engine::RectTransform& panel) {
        return panel.GetObject().FindChild("Frame")->FindChild("Picture")->GetTransform();
    }

    engine::Scene scene;
    engine::Object* carousel = scene.CreateObject("Carousel");
    engine::Log::Sink previousSink;
    std::vector<std::string> errors;
};

struct FocusCase {
    const char* name;
    float value;
    bool focused;
};

class FadeAudioFocusTest : public TransitionEffectsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FadeAudioFocusTest, TheValueIsTheMusicVolumeAndAboveNineTenthsTheFocus) {
    auto& panel = Panel("Animals");
    auto* category = panel.GetObject().AddComponent<RecordingCategory>();
    auto* fade = carousel->AddComponent<FadeAudio>();
    fade->OnTransition(panel, GetParam().value);
    EXPECT_EQ(category->volumes, std::vector<float>{GetParam().value});
    EXPECT_EQ(category->isOnFocus, GetParam().focused);
}

// The comparison is strict: 0.9 itself is out of focus, 0.95 is in. The volume gets the value
// unchanged in either case.
INSTANTIATE_TEST_SUITE_P(Values, FadeAudioFocusTest,
                         ::testing::Values(FocusCase{"NearlyCentred", 0.95f, true},
                                           FocusCase{"ExactlyNineTenths", 0.9f, false},
                                           FocusCase{"Centred", 1.0f, true}, FocusCase{"Aside", 0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransitionEffectsTest, FadeAudioSkipsAValueEqualToThePanelsLastOne) {
    auto& animals = Panel("Animals");
    auto& vehicles = Panel("Vehicles");
    auto* a = animals.GetObject().AddComponent<RecordingCategory>();
    auto* v = vehicles.GetObject().AddComponent<RecordingCategory>();
    auto* fade = carousel->AddComponent<FadeAudio>();
    // A panel's last value counts as 0 before its first transition, so this call records nothing.
    // Vehicles then gets its own 1 although animals just had the same, and its later 0 is a real
    // change that is recorded and ends its focus.
    fade->OnTransition(animals, 0);
    fade->OnTransition(animals, 1);
    fade->OnTransition(vehicles, 1);
    fade->OnTransition(animals, 1);
    fade->OnTransition(vehicles, 0);
    EXPECT_EQ(a->volumes, std::vector<float>{1}) << "the first 0 and the repeated 1 change nothing";
    EXPECT_EQ(v->volumes, (std::vector<float>{1, 0})) << "a neighbour's equal value does not hide its own";
    EXPECT_TRUE(a->isOnFocus);
    EXPECT_FALSE(v->isOnFocus);
}

TEST_F(TransitionEffectsTest, APanelThatIsNoCategoryIsReportedOnceAndLeftAlone) {
    auto& panel = Panel("Stray");
    auto* fade = carousel->AddComponent<FadeAudio>();
    fade->OnTransition(panel, 0.5f);
    // Differs from the value before, so the single error does not come from skipping an equal
    // value.
    fade->OnTransition(panel, 0.6f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Stray"), std::string::npos);
}

TEST_F(TransitionEffectsTest, RotateItemSetsTheZAngleAndKeepsTheOthers) {
    auto& panel = Panel("Animals");
    Picture(panel).SetLocalEulerAngles({10, 20, 5});
    auto* rotate = carousel->AddComponent<RotateItem>();
    rotate->itemName = "Frame/Picture";
    // The z angle is replaced, not added to: 5 becomes 30, not 35.
    rotate->OnTransition(panel, 30);
    engine::Vector3 angles = Picture(panel).LocalEulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-3f);
    EXPECT_NEAR(angles.y, 20, 1e-3f);
    EXPECT_NEAR(angles.z, 30, 1e-3f);
}

TEST_F(TransitionEffectsTest, ScaleItemScalesTheItemUniformly) {
    auto& panel = Panel("Animals");
    auto* scale = carousel->AddComponent<ScaleItem>();
    scale->itemName = "Frame";
    scale->OnTransition(panel, 0.75f);
    EXPECT_EQ(panel.GetObject().FindChild("Frame")->GetTransform().LocalScale(),
              (engine::Vector3{0.75f, 0.75f, 0.75f}));
    // The scale is set on the named item alone; the child's local scale stays 1 even though it is
    // drawn smaller.
    EXPECT_EQ(Picture(panel).LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(TransitionEffectsTest, TranslateItemMovesEveryPanelsItemFromTheFirstItemsPosition) {
    auto& first = Panel("Animals");
    auto& second = Panel("Vehicles");
    Picture(first).SetLocalPosition({5, 6, 7});
    Picture(second).SetLocalPosition({100, 100, 2});
    auto* translate = carousel->AddComponent<TranslateItem>();
    translate->itemName = "Frame/Picture";
    // The first item seen supplies the base (5, 6) for all panels. Moves start from that base and
    // do not add up, so 10 and then 20 end at (25, 26). The second panel's item goes to (5 - 3, 6
    // - 3) = (2, 3), dropping its own 100s but keeping its own z of 2.
    translate->OnTransition(first, 10);
    translate->OnTransition(first, 20);
    translate->OnTransition(second, -3);
    EXPECT_EQ(Picture(first).LocalPosition(), (engine::Vector3{25, 26, 7}));
    EXPECT_EQ(Picture(second).LocalPosition(), (engine::Vector3{2, 3, 2}));
}

TEST_F(TransitionEffectsTest, APanelWithoutTheItemIsReportedOnce) {
    auto& panel = Panel("Animals");
    auto* scale = carousel->AddComponent<ScaleItem>();
    scale->itemName = "Frame/Missing";
    scale->OnTransition(panel, 0.5f);
    scale->OnTransition(panel, 0.6f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Frame/Missing"), std::string::npos);
    // Finding the first part of the path is not enough: Frame exists, yet it is not scaled in
    // place of the missing child.
    EXPECT_EQ(panel.GetObject().FindChild("Frame")->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(TransitionEffectsTest, InARealCarouselOnlyTheCentredCategoryIsInFocus) {
    auto& canvas = engine::RectTransform::Create(scene, "Canvas");
    canvas.GetObject().AddComponent<engine::Canvas>();
    auto& view = engine::RectTransform::Create(scene, "Categories", &canvas.GetObject());
    view.StretchOverParent();
    auto& content = engine::RectTransform::Create(scene, "Content", &view.GetObject());
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    auto* row = content.GetObject().AddComponent<engine::HorizontalLayoutGroup>();
    // With panels 300 wide, a gap of 40 puts neighbouring centres 340 apart. The displacement
    // range of the fade below depends on this sum, so change them together.
    row->spacing = 40;
    row->padding = {490, 490, 50, 50};
    content.GetObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RecordingCategory*> categories;
    for (const char* name : {"Animals", "Vehicles", "Food"}) {
        auto& panel = engine::RectTransform::Create(scene, name, &content.GetObject());
        panel.SetSizeDelta({300, 300});
        categories.push_back(panel.GetObject().AddComponent<RecordingCategory>());
    }
    auto* scroll = view.GetObject().AddComponent<engine::ScrollRect>();
    scroll->content = &content;
    scroll->vertical = false;
    // Hides the fixture's member of the same name; here the effect sits beside a real carousel on
    // the view.
    auto* carousel = view.GetObject().AddComponent<engine::SnappingCarousel>();
    auto* fade = view.GetObject().AddComponent<FadeAudio>();
    // Full value at the centre, none a panel's step (340) away.
    fade->minMaxDisplacement = {-340, 340};
    // The displacement range is spread over curve times 0 to 1: a centred panel falls at 0.5 and
    // gets 1, one 170 away falls at 0.75 and gets 0.5, and a neighbour 340 away gets 0.
    fade->function = engine::Curve{
        {0, 0, engine::KeyMode::Linear}, {0.5f, 1, engine::KeyMode::Linear}, {1, 0, engine::KeyMode::Linear}};
    // Going to the middle panel leaves a neighbour on either side to check. The 120 frames that
    // follow make two seconds of scene time for the movement to settle.
    carousel->GoToPanel(1);
    for (int i = 0; i < 120; ++i)
        scene.RunFrame(1.0f / 60);
    EXPECT_FALSE(categories[0]->isOnFocus);
    EXPECT_TRUE(categories[1]->isOnFocus);
    EXPECT_FALSE(categories[2]->isOnFocus);
    ASSERT_FALSE(categories[1]->volumes.empty());
    EXPECT_NEAR(categories[1]->volumes.back(), 1, 1e-3f);
    EXPECT_NEAR(categories[0]->volumes.back(), 0, 1e-3f);
}

} // namespace
} // namespace tintwell
