#include "engine/gfx/CameraSnapshot.h"

#include "DisplayFixture.h"
#include "SoftwareFrame.h"
#include "engine/gfx/RenderTexture.h"

#include <future>
#include <vector>

namespace engine::test {
namespace {

class CameraSnapshotTest : public DisplayFixture {
protected:
    Renderer& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
};

TEST_F(CameraSnapshotTest, DrawsOnAnotherThreadWhatTheCameraSawWhenItWasTaken) {
    auto layer = std::make_shared<RenderTexture>(40, 20);
    layer->Fill(Red);
    AddSprite("Layer", layer, {3, -1, 0});
    const std::shared_ptr<Texture> owned = SolidTexture(20, 20, Green);
    AddSprite("Owned", owned, {-5, 0, 0});
    SpriteRenderer* loose = AddSprite("Loose", SolidTexture(10, 10, Blue), {-8, 3, 0});
    const CameraSnapshot snapshot =
        CameraSnapshot::Take(renderer, *camera, 100, 50, std::vector<std::shared_ptr<TextureBase>>{owned});
    // Then the layer is painted over, the loose texture goes and the camera looks elsewhere.
    layer->Fill(Blue);
    loose->sprite = nullptr;
    camera->GetTransform().SetLocalPosition({50, 0, -10});
    const Image shot = std::async(std::launch::async, [&] { return snapshot.Draw(); }).get();
    ASSERT_EQ(shot.Width(), 100);
    ASSERT_EQ(shot.Height(), 50);
    // At half the screen's size: the layer spans x 55..75, y 15..25; the owned square x 20..30,
    // y 20..30; the loose one x 7.5..12.5, y 37.5..42.5.
    EXPECT_TRUE(PixelNear(shot, 65, 20, Red));
    EXPECT_TRUE(PixelNear(shot, 25, 25, Green));
    EXPECT_TRUE(PixelNear(shot, 10, 40, Blue));
    EXPECT_TRUE(PixelNear(shot, 90, 5, Black));
    EXPECT_EQ(layer->GetPixel(20, 10), Blue);
}

} // namespace
} // namespace engine::test
