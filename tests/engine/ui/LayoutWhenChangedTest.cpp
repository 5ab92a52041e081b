/*
 * Checks that a frame runs a layout pass only after something the layout depends on has changed.
 * The fixture builds a row of panels and a label with a PassCounter beside the layout group, then
 * runs frames until the layout rests. Each case applies one change to that resting row and asks
 * FrameLaysOut whether a pass followed. The settling matters, because a pass left over from
 * building the row would otherwise be credited to the change. The last test compares the positions
 * and widths after such a pass.
 */
#include "UIScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include <functional>
#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

// Counts the layout passes that reach it.
class PassCounter final : public ComponentOf<PassCounter>, public ILayoutController {
public:
    int passes = 0;
    void SetLayout(RectAxis axis) override {
        // Counting one axis only keeps a pass that handles both from being counted twice.
        if (axis == RectAxis::Horizontal)
            ++passes;
    }
};

// What the changes below reach: a row of three panels and a text on a scaled canvas.
struct Row {
    Scene* scene = nullptr;
    CanvasScaler* scaler = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    Text* label = nullptr;
    // These point to objects in the scene and don't own them. After the ChildDestroyed case has
    // been applied, the third entry must not be used any more.
    std::vector<RectTransform*> panels;
    UIImage& Image(std::size_t i) const { return *panels[i]->GetObject().GetComponent<UIImage>(); }
};

class LayoutWhenChangedTest : public UIScene {
protected:
    LayoutWhenChangedTest() {
        row.scene = &scene;
        row.scaler = canvas->GetObject().AddComponent<CanvasScaler>();
        RectTransform& area = Element("Row", {0, 0, 1000, 200});
        counter = area.GetObject().AddComponent<PassCounter>();
        row.group = area.GetObject().AddComponent<HorizontalLayoutGroup>();
        // The group sets the widths from what the children prefer, so changes to the LayoutElement
        // and the text can reach the layout.
        row.group->childControlWidth = true;
        for (const char* name : {"A", "B", "C"})
            row.panels.push_back(&Panel(area.GetObject(), name, {0, 0, 100, 50}).GetRectTransform());
        row.element = row.panels[1]->GetObject().AddComponent<LayoutElement>();
        row.label = Element(area.GetObject(), "Label", {0, 0, 200, 40}).GetObject().AddComponent<Text>();
        row.label->SetFontFile(std::string(TINTWELL_ASSETS_DIR) + "/fonts/ComicNeue-Regular.otf");
        row.label->SetText("Four");
        // An ASSERT can't be used in a constructor because it returns from the function, so this
        // only records a failure.
        EXPECT_TRUE(Settle());
    }

    // Runs frames until one lays nothing out; false if the layout never stops.
    bool Settle() {
        // The limit of five makes a layout that keeps triggering itself fail the test instead of
        // looping for ever.
        for (int i = 0; i < 5; ++i)
            if (!FrameLaysOut())
                return true;
        return false;
    }
    // Asking also runs frames, so it uses up a pending change: a second call tells about the time
    // after it. The result says whether any pass ran, not how many.
    bool FrameLaysOut() {
        const int before = counter->passes;
        Frames();
        return counter->passes > before;
    }

    PassCounter* counter = nullptr;
    Row row;
};

struct Change {
    const char* name;
    std::function<void(Row&)> apply;
    bool laysOut;
};

class EachChange : public LayoutWhenChangedTest, public ::testing::WithParamInterface<Change> {};

TEST_P(EachChange, LaysOutOnlyWhenALayoutInputChanged) {
    GetParam().apply(row);
    // Must come before Settle, whose frames would use up the pass being tested.
    EXPECT_EQ(FrameLaysOut(), GetParam().laysOut);
    EXPECT_TRUE(Settle());
    EXPECT_FALSE(FrameLaysOut()) << "a frame in which nothing changed";
}

// Cases that expect a pass change a size, the structure or a layout setting. The others do
// nothing, only move or recolour a panel, or set a value it already has. Several changes are plain
// assignments such as the spacing, so they must be noticed without a call that announces them.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EachChange,
    ::testing::Values(
        Change{"RectSize",
               [](Row& r) {
                   r.panels[0]->SetSizeDelta({120, 50});
               },
               true},
        Change{"RectAnchors",
               [](Row& r) {
                   r.panels[0]->SetAnchors({0, 0}, {0, 1});
               },
               true},
        Change{"RectPivot",
               [](Row& r) {
                   r.panels[0]->SetPivot({0.5f, 0.5f});
               },
               true},
        Change{"ChildAdded", [](Row& r) { RectTransform::Create(*r.scene, "D", &r.group->GetObject()); },
               true},
        Change{"ChildDestroyed", [](Row& r) { r.scene->Destroy(&r.panels[2]->GetObject()); }, true},
        Change{"ChildReordered", [](Row& r) { r.panels[2]->GetObject().SetSiblingIndex(0); }, true},
        Change{"ChildDeactivated", [](Row& r) { r.panels[1]->GetObject().SetActive(false); }, true},
        Change{"ComponentDisabled", [](Row& r) { r.element->SetEnabled(false); }, true},
        Change{"LayoutElementProperty", [](Row& r) { r.element->preferredWidth = 300; }, true},
        Change{"LayoutGroupProperty", [](Row& r) { r.group->spacing = 12; }, true},
        Change{"LayoutGroupPadding", [](Row& r) { r.group->padding.left = 8; }, true},
        Change{"TextContent", [](Row& r) { r.label->SetText("Four, Two"); }, true},
        Change{"TextFontSize", [](Row& r) { r.label->SetFontSize(30); }, true},
        Change{"ImageSprite",
               [](Row& r) {
                   r.Image(0).sprite =
                       Sprite::Create(std::make_shared<Texture>(Image(64, 32)), RectInt{0, 0, 64, 32});
               },
               true},
        Change{"ScreenSize", [](Row& r) { Screen::Of(*r.scene).SetSize(1024, 768); }, true},
        Change{"CanvasScale",
               [](Row& r) {
                   // Half the default reference on both axes, which doubles the canvas's scale
                   // while the screen stays the same.
                   r.scaler->referenceResolution = {640, 400};
               },
               true},
        Change{"NothingAtAll", [](Row&) {}, false},
        Change{"RectPositionOnly",
               [](Row& r) {
                   // A child's position is something the row's layout produces, not something it
                   // reads, so writing it must not start a pass.
                   r.panels[0]->SetAnchoredPosition({3, 4});
               },
               false},
        Change{"ColourOnly",
               [](Row& r) {
                   r.Image(0).color = {1, 0, 0, 1};
               },
               false},
        Change{"SameTextAgain", [](Row& r) { r.label->SetText("Four"); }, false},
        Change{"SameSizeAgain", [](Row& r) { r.panels[0]->SetSizeDelta(r.panels[0]->SizeDelta()); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutWhenChangedTest, AChangeLaidOutLaterPlacesAsALayoutAtEveryFrameWould) {
    // Read from the settled row, as the starting point for the shift checked below.
    const float secondLeft = WorldBounds(*row.panels[1]).x;
    row.group->spacing = 20;
    Frames();
    // One gap lies before the second panel, so it moves by the whole new spacing.
    EXPECT_NEAR(WorldBounds(*row.panels[1]).x, secondLeft + 20, 1e-3);
    const float shortWidth = WorldBounds(row.label->GetRectTransform()).width;
    row.label->SetText("Four, Two, Seven, Nine");
    Frames();
    const float textWidth = row.label->PreferredSize(RectAxis::Horizontal);
    // Makes sure the longer text really needs more room; with an unchanged width the next check
    // would pass without any new layout.
    EXPECT_GT(textWidth, shortWidth);
    EXPECT_NEAR(WorldBounds(row.label->GetRectTransform()).width, textWidth, 1e-3);
}

} // namespace
