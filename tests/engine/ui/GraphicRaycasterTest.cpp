/*
 * Checks which graphics lie under a screen point and in what order. HitsAt reduces a raycast to
 * object names, and the tests compare them for panels that overlap, are switched off, masked or
 * rotated, or sit on canvases with different sorting orders. The last test sends whole taps
 * instead, to show that the graphic in front takes them from the button behind.
 */
#include "UIScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class GraphicRaycasterTest : public UIScene {
protected:
    // Keeps the order of the results, front first, so one comparison checks both what was hit and
    // what covers what. A point over nothing gives an empty list.
    std::vector<std::string> HitsAt(Vector2 point) const {
        std::vector<std::string> names;
        for (const RaycastResult& hit : events->RaycastAll(point))
            names.push_back(hit.object->Name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(GraphicRaycasterTest, HitsComeFrontFirstLaterSiblingsAndChildrenInFront) {
    UIImage& parent = Panel("Parent", {0, 0, 400, 400});
    Panel(parent.GetObject(), "Child", {50, 50, 100, 100});
    Panel("Sibling", {100, 100, 100, 100});
    Frames();
    EXPECT_EQ(HitsAt({120, 120}), (Names{"Sibling", "Child", "Parent"}));
    // Sibling starts at 100 on both axes, so this point misses it.
    EXPECT_EQ(HitsAt({60, 60}), (Names{"Child", "Parent"}));
    EXPECT_EQ(HitsAt({500, 500}), Names{});
}

TEST_F(GraphicRaycasterTest, OnlyActiveEnabledRaycastTargetsAreHit) {
    Panel("Decoration", {0, 0, 100, 100}).raycastTarget = false;
    Panel("Disabled", {0, 0, 100, 100}).SetEnabled(false);
    Panel("Hidden", {0, 0, 100, 100}).GetObject().SetActive(false);
    // All four panels share one rectangle, so only their flags can decide the result.
    Panel("Target", {0, 0, 100, 100});
    Frames();
    EXPECT_EQ(HitsAt({50, 50}), Names{"Target"});
}

TEST_F(GraphicRaycasterTest, AHigherSortingOrderCanvasIsInFrontWhateverItsAge) {
    Canvas& dialog = MakeCanvas("Dialogs", 10);
    Panel(dialog.GetObject(), "OnDialogs", {0, 0, 100, 100});
    Canvas& later = MakeCanvas("Later", 0);
    Panel(later.GetObject(), "OnLater", {0, 0, 100, 100});
    // This panel is created last and still comes out last, so its canvas decides the order and not
    // its own age.
    Panel("OnFirst", {0, 0, 100, 100});
    Frames();
    EXPECT_EQ(HitsAt({50, 50}), (Names{"OnDialogs", "OnLater", "OnFirst"}));
}

TEST_F(GraphicRaycasterTest, PointsClippedByAMaskMissWhatIsUnderIt) {
    UIImage& viewport = Panel("Viewport", {100, 100, 100, 100});
    viewport.GetObject().AddComponent<RectMask2D>();
    // Item spans x 150..350 on screen, but the mask ends at x = 200. The point at x = 250 is
    // inside Item and still misses it.
    Panel(viewport.GetObject(), "Item", {50, 0, 200, 50});
    Frames();
    EXPECT_EQ(HitsAt({160, 120}), (Names{"Item", "Viewport"}));
    EXPECT_EQ(HitsAt({250, 120}), Names{});
}

TEST_F(GraphicRaycasterTest, RotatedElementsAreHitInsideTheirOwnRectOnly) {
    UIImage& diamond = Panel("Diamond", {100, 100, 100, 100});
    // The central pivot makes the square turn about (150, 150). Its corners then reach 50 * √2,
    // about 70.7, from the centre, so the top one is near y = 220.7.
    diamond.GetRectTransform().SetPivot({0.5f, 0.5f});
    diamond.GetRectTransform().SetAnchoredPosition({150, 150});
    diamond.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Frames();
    EXPECT_EQ(HitsAt({150, 215}), Names{"Diamond"}); // inside the turned square, above its old top edge
    EXPECT_EQ(HitsAt({105, 105}), Names{});          // a corner of the unturned square
}

TEST_F(GraphicRaycasterTest, AFullScreenBlockPanelSwallowsTapsBehindADialog) {
    int behind = 0, onDialog = 0;
    UIImage& background = Panel("Background", {100, 100, 200, 100});
    background.GetObject().AddComponent<Button>()->onClick.AddListener([&] { ++behind; });
    // Transparent, so it isn't seen, but it still takes hits. The empty rectangle is replaced by
    // the stretch below.
    UIImage& block = Panel("BlockPanel", {0, 0, 0, 0}, Color::Clear());
    block.GetRectTransform().StretchOverParent();
    // Created after the block and therefore in front of it, so its own tap gets through.
    UIImage& ok = Panel("Ok", {500, 300, 200, 100});
    ok.GetObject().AddComponent<Button>()->onClick.AddListener([&] { ++onDialog; });
    Frames();

    Tap({150, 150});
    Tap({600, 350});
    EXPECT_EQ(behind, 0);
    EXPECT_EQ(onDialog, 1);

    // The same tap now reaches the button, which shows that the block was what stopped it before.
    block.GetObject().SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(behind, 1);
}

} // namespace
