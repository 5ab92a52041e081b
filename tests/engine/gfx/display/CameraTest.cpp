/*
 * Checks how an orthographic camera maps between screen pixels and world units, which camera
 * counts as the main one, and where a sprite lands on the screen. The tests take their scene and
 * camera from the display fixture and change them before measuring. Screen points start at the
 * bottom left with y upwards, and their z is the distance in front of the camera.
 */
#include "DisplayFixture.h"
#include "engine/gfx/Screen.h"

namespace engine::test {
namespace {

struct ProjectionCase {
    int width, height;
    float size;
    Vector3 position;
    float rollDegrees;
};

class CameraProjectionTest : public DisplayFixture, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionTest, ScreenAndWorldRoundTrip) {
    const ProjectionCase c = GetParam();
    Screen::Of(scene).SetSize(c.width, c.height);
    camera->orthographicSize = c.size;
    camera->GetTransform().SetLocalPosition(c.position);
    camera->GetTransform().SetLocalEulerAngles({0, 0, c.rollDegrees});
    // Two opposite corners and two points inside, at depths that include the camera's own plane
    // (0) and one behind it (-2).
    for (Vector3 screen : {Vector3{0, 0, 0}, Vector3{float(c.width), float(c.height), 3},
                           Vector3{17.5f, float(c.height) - 3, 10}, Vector3{float(c.width) / 2, 1, -2}}) {
        const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-3f);
    }
    // The roll turns the view about its centre, so the centre stays at the camera's position in
    // the rolled case too.
    const Vector3 centre = camera->ScreenToWorldPoint({float(c.width) / 2, float(c.height) / 2, 0});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraProjectionTest,
                         ::testing::Values(ProjectionCase{1280, 800, 5, {0, 0, -10}, 0},
                                           ProjectionCase{800, 1280, 7.5f, {3, -2, -10}, 0},
                                           ProjectionCase{2048, 1536, 1, {-40, 12, -5}, 0},
                                           ProjectionCase{333, 197, 12, {1, 1, -1}, 30}));

TEST_F(DisplayFixture, ScreenCornersMapToTheEdgesOfTheView) {
    Screen::Of(scene).SetSize(1280, 800);
    camera->GetTransform().SetLocalPosition({2, 1, -10});
    // The view reaches 5 units up and 5 * 1280 / 800 = 8 across from the camera at (2, 1), so this
    // corner is (10, 6). Depth 10 from z -10 gives z 0.
    const Vector3 topRight = camera->ScreenToWorldPoint({1280, 800, 10});
    EXPECT_NEAR(topRight.x, 2 + 5 * 1.6f, 1e-4f);
    EXPECT_NEAR(topRight.y, 1 + 5, 1e-4f);
    EXPECT_NEAR(topRight.z, 0, 1e-5f);
    const Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, 2 - 8, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, 1 - 5, 1e-4f);
    EXPECT_NEAR(bottomLeft.z, -10, 1e-5f);
}

TEST_F(DisplayFixture, ATargetTextureGivesTheProjectionItsSize) {
    camera->targetTexture = std::make_shared<RenderTexture>(64, 32);
    EXPECT_EQ(camera->PixelWidth(), 64);
    EXPECT_EQ(camera->PixelHeight(), 32);
    // 64 by 32 is twice as wide as high, so the view reaches 10 across and 5 up, and this point is
    // its top right corner.
    const Vector3 corner = camera->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(corner.x, 64, 1e-3f);
    EXPECT_NEAR(corner.y, 32, 1e-3f);
}

TEST_F(DisplayFixture, MainIsTheFirstActiveEnabledTaggedCamera) {
    EXPECT_EQ(Camera::Main(scene), camera);
    Object* other = scene.CreateObject("Second");
    other->SetTag(Camera::MainCameraTag);
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), camera);
    // An inactive object takes its camera out of the choice; below, a disabled component does the
    // same.
    camera->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST_F(DisplayFixture, SpriteScreenRectFollowsTheMainCamera) {
    SpriteRenderer* r = AddSprite("Box", SolidTexture(40, 20, {255, 0, 0, 255}), {3, -1, 0});
    r->GetTransform().SetLocalScale({2, 1, 1});
    const auto rect = r->ScreenRect();
    ASSERT_TRUE(rect);
    // The screen shows 10 pixels to a unit, so (3, -1) lies at (130, 40) from the centre (100,
    // 50). The doubled width of 80 puts the left side at 90.
    EXPECT_NEAR(rect->x, 100 + 30 - 40, 1e-3f);
    EXPECT_NEAR(rect->y, 50 - 10 - 10, 1e-3f);
    EXPECT_NEAR(rect->width, 80, 1e-3f);
    EXPECT_NEAR(rect->height, 20, 1e-3f);
}

} // namespace
} // namespace engine::test
