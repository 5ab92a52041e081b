/*
 * Checks that a sprite drawn with a material holding a paint layer takes its pixels from that
 * layer, at the sprite's own place in its sheet. The constructor builds the sheet, the part and a
 * layer that starts as a copy of the sheet. The tests then paint or replace the layer, put the
 * material on the part and read pixels back from a rendered frame.
 */
#include "DisplayFixture.h"
#include "SoftwareFrame.h"
#include "engine/gfx/Shader.h"

namespace engine::test {
namespace {

// A 40 × 20 sheet, red on the left half, blue on the right; the part is the right half.
class PaintLayerMaterialTest : public DisplayFixture {
protected:
    PaintLayerMaterialTest() {
        Image sheet(40, 20, Red);
        for (int y = 0; y < 20; ++y)
            for (int x = 20; x < 40; ++x)
                sheet.SetPixel(x, y, Blue);
        sheetTexture = std::make_shared<Texture>(sheet);
        part = AddSprite("Part", sheetTexture, {0, 0, 0});
        // Replaces the whole-sheet sprite from AddSprite: 20 × 20 pixels at 10 per unit is 2 × 2
        // units, centred on screen (100, 50).
        part->sprite = Sprite::Create(sheetTexture, {20, 0, 20, 20}, {0.5f, 0.5f}, 10);
        material->SetTexture(SpriteRenderer::RenderTextureProperty, layer);
        layer->CopyFrom(*sheetTexture);
    }

    std::shared_ptr<Texture> sheetTexture;
    SpriteRenderer* part = nullptr;
    std::shared_ptr<RenderTexture> layer = std::make_shared<RenderTexture>(40, 20);
    std::shared_ptr<Material> material =
        std::make_shared<Material>(std::make_shared<Shader>("Sprites/PaintLayer", nullptr));
    // The base constructor has already run here, so the scene has its size and camera before the
    // renderer is installed.
    Renderer& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
};

TEST_F(PaintLayerMaterialTest, ThePartShowsItsOwnRegionOfThePaintLayer) {
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 100, 50, Blue));
    part->material = material;
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 30; ++x)
            layer->SetPixel(x, y, Green);
    const Image frame = Shot(scene, renderer);
    // The part spans screen x 90..110: its left half is painted green, its right half still blue.
    EXPECT_TRUE(PixelNear(frame, 94, 50, Green));
    EXPECT_TRUE(PixelNear(frame, 106, 50, Blue));
    // A whole 40-pixel sheet would span 80..120 and show red here.
    EXPECT_TRUE(PixelNear(frame, 85, 50, Black));
}

TEST_F(PaintLayerMaterialTest, TheLayersTransparencyIsThePartsShape) {
    part->material = material;
    for (int y = 0; y < 20; ++y)
        for (int x = 30; x < 40; ++x)
            layer->SetPixel(x, y, {0, 255, 0, 0});
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 94, 50, Blue));
    EXPECT_TRUE(PixelNear(frame, 106, 50, Black));
}

// The part's centre is sheet x 30 of 40, or 0.75 across, which is x 60 of 80 and green; reading
// the layer at pixel 30 would give red.
TEST_F(PaintLayerMaterialTest, ALayerOfAnotherSizeIsSampledAtTheSameCoordinates) {
    auto bigger = std::make_shared<RenderTexture>(80, 40);
    bigger->Fill(Red);
    for (int y = 0; y < 40; ++y)
        for (int x = 40; x < 80; ++x)
            bigger->SetPixel(x, y, Green);
    material->SetTexture(SpriteRenderer::RenderTextureProperty, bigger);
    part->material = material;
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 100, 50, Green));
}

} // namespace
} // namespace engine::test
