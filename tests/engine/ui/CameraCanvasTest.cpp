/*
 * Checks that a canvas shown through a camera places its elements in world space yet still
 * reports, hits and draws them in screen pixels. The fixture switches the inherited canvas to
 * camera mode. The last test disables the camera, after which world positions are plain pixel
 * coordinates again.
 */
#include "UIScene.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A camera 10 units behind the drawing plane showing 8 units of height over 800 pixels; the canvas
// fills its view on the plane z = 0.
class CameraCanvasTest : public UIScene {
protected:
    CameraCanvasTest() {
        Object* eye = scene.CreateObject("Main Camera");
        eye->SetTag(Camera::MainCameraTag);
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // Half the visible height, which makes one pixel 8 / 800 = 0.01 world units.
        camera->orthographicSize = 4;
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;
        canvas->planeDistance = 10;
    }
    Camera* camera = nullptr;
};

TEST_F(CameraCanvasTest, ElementsSitOnAPlaneFillingTheCamerasView) {
    RectTransform& badge = Element("Badge", {100, 100, 200, 100});
    Frames();
    Vector3 corner = badge.GetWorldCorners()[static_cast<int>(RectCorner::BottomLeft)];
    // The view's centre, pixel (640, 400), is the world origin, so the corner is at x = -5.4 and y
    // = -3.
    EXPECT_NEAR(corner.x, (100 - 640) * 0.01f, 1e-4);
    EXPECT_NEAR(corner.y, (100 - 400) * 0.01f, 1e-4);
    EXPECT_NEAR(corner.z, 0, 1e-4);
    EXPECT_TRUE(RectNear(*badge.ScreenRect(), {100, 100, 200, 100}, 1e-2f));
}

TEST_F(CameraCanvasTest, ItsGraphicsAreHitAndDrawnInScreenPixels) {
    Panel("Badge", {100, 100, 200, 100});
    Frames();
    std::vector<RaycastResult> hits = events->RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->Name(), "Badge");
    const DrawBatch& batch = LastFrame().Batches().back();
    // Vertices 0 and 2 are opposite corners: the left edge is at 100 and the top edge at 100 + 100
    // = 200.
    EXPECT_NEAR(batch.vertices[0].position.x, 100, 1e-2);
    EXPECT_NEAR(batch.vertices[2].position.y, 200, 1e-2);
}

TEST_F(CameraCanvasTest, WithoutItsCameraItDrawsAsAnOverlay) {
    RectTransform& badge = Element("Badge", {100, 100, 200, 100});
    camera->SetEnabled(false);
    Frames();
    EXPECT_EQ(badge.GetWorldCorners()[0], (Vector3{100, 100, 0}));
    EXPECT_TRUE(RectNear(*badge.ScreenRect(), {100, 100, 200, 100}));
}

} // namespace
