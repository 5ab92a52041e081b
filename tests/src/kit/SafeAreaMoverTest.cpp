/*
 * Places a UI element with SafeAreaMover and checks where it ends up and how often the calculation
 * is reported. Most cases call Caluclate directly and no frame runs, so the count comes from that
 * call alone. The overlay cases work in pixels, while the camera case repeats the sum in world
 * units. The last test leaves the placing to the component's own start.
 */
#include "kit/layout/SafeAreaMover.h"

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

// A 1280 x 800 screen whose safe area leaves 100 pixels at the sides and 50 at the bottom and top.
class SafeAreaMoverTest : public ::testing::Test {
protected:
    // The safe area reaches from 100 to 1180 across and from 50 to 750 upwards. With a centred
    // pivot the element, 200 by 100, extends 100 to the sides and 50 up and down.
    SafeAreaMoverTest() {
        engine::Screen::Of(scene).SetSafeArea(engine::Rect{100, 50, 1080, 700});
        element.SetSizeDelta({200, 100});
        mover = element.GetObject().AddComponent<SafeAreaMover>();
        mover->onCalculated.AddListener([this] { ++calculated; });
    }

    // The order of these members matters: the canvas is created in the scene and the element under
    // the canvas, each by an initializer that uses the one before.
    engine::Scene scene;
    engine::RectTransform& canvasRect = engine::RectTransform::Create(scene, "Canvas");
    engine::Canvas* canvas = canvasRect.GetObject().AddComponent<engine::Canvas>();
    engine::RectTransform& element = engine::RectTransform::Create(scene, "Element", &canvasRect.GetObject());
    SafeAreaMover* mover = nullptr;
    int calculated = 0;
};

struct PlacementCase {
    const char* name;
    engine::Vector2 pivot;
    engine::Vector3 at;
    // Applies to all four directions at once.
    bool allowed;
    engine::Vector3 expected;
};

class OverlayPlacementTest : public SafeAreaMoverTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(OverlayPlacementTest, PlacesTheElementInsideTheSafeArea) {
    const PlacementCase& c = GetParam();
    mover->allowRightMovement = mover->allowLeftMovement = mover->allowUpMovement = mover->allowDownMovement =
        c.allowed;
    element.SetPivot(c.pivot);
    element.SetPosition(c.at);
    mover->Caluclate();
    engine::Vector3 placed = element.Position();
    EXPECT_NEAR(placed.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, c.expected.y, 1e-3f);
    EXPECT_FLOAT_EQ(placed.z, c.at.z);
    // The listener is told once even when the element did not have to move or was not allowed to.
    EXPECT_EQ(calculated, 1);
}

// At x 120 the left edge is 120 - 100 = 20, outside 100, so the element moves to 200. At 1150 the
// right edge is 1250, past 1180, which gives 1080. At y 740 the top is 790, past 750, which gives
// 700, and at 60 the bottom is 10, which gives 100. The corner case corrects both axes in one
// call.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayPlacementTest,
    ::testing::Values(PlacementCase{"Inside", {0.5f, 0.5f}, {640, 400, 0}, true, {640, 400, 0}},
                      PlacementCase{"LeftMargin", {0.5f, 0.5f}, {120, 400, 0}, true, {200, 400, 0}},
                      PlacementCase{"LeftMarginHeld", {0.5f, 0.5f}, {120, 400, 0}, false, {120, 400, 0}},
                      PlacementCase{"RightMargin", {0.5f, 0.5f}, {1150, 400, 3}, true, {1080, 400, 3}},
                      PlacementCase{"TopMargin", {0.5f, 0.5f}, {640, 740, 0}, true, {640, 700, 0}},
                      PlacementCase{"BottomMargin", {0.5f, 0.5f}, {640, 60, 0}, true, {640, 100, 0}},
                      PlacementCase{"Corner", {0.5f, 0.5f}, {110, 60, 0}, true, {200, 100, 0}},
                      // Both edges are measured as size × pivot, so a corner pivot reaches no further.
                      PlacementCase{"PivotAtCorner", {0, 0}, {1150, 730, 0}, true, {1150, 730, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeAreaMoverTest, ACameraSpaceCanvasMeasuresInTheMainCamerasWorld) {
    auto* cameraObject = scene.CreateObject("Camera");
    // The mover measures with the main camera, which is found by this tag.
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    // Half the view height is 4, so 8 units cover 800 pixels. The canvas scale below uses the same
    // 0.01, which keeps UI units and world units in step.
    cameraObject->AddComponent<engine::Camera>()->orthographicSize = 4; // 0.01 units a pixel
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvasRect.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    // 200 pixels are 2 units wide, and the function returns twice that, 4. With the centred pivot
    // the extent to each side is therefore 4 × 0.5 = 2.
    EXPECT_NEAR(SafeAreaMover::SizeDeltaInWorldSpace(element).x, 4, 1e-4f);
    EXPECT_NEAR(SafeAreaMover::SizeDeltaInWorldSpace(element).y, 2, 1e-4f);
    // The left extent reaches -5 - 2 = -7, beyond the edge at -5.4, so the element moves to -5.4 +
    // 2 = -3.4. Its height fits, and y stays at 0.
    element.SetPosition({-5, 0, 0});
    mover->Caluclate();
    // The safe area's left edge is at world x -5.4; the element's extent is half of twice its width.
    EXPECT_NEAR(element.Position().x, -3.4f, 1e-4f);
    EXPECT_NEAR(element.Position().y, 0, 1e-4f);
}

TEST_F(SafeAreaMoverTest, ItPlacesOnceWhenItStarts) {
    element.SetPosition({120, 400, 0});
    scene.RunFrame(0);
    // The first frame has moved the element to 200. Putting it back into the margin shows whether
    // the second frame places it again.
    element.SetPosition({120, 400, 0});
    scene.RunFrame(0);
    EXPECT_EQ(calculated, 1);
    EXPECT_NEAR(element.Position().x, 120, 1e-3f) << "later frames leave it alone";
}

} // namespace
} // namespace tintwell
