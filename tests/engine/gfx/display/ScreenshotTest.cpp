/*
 * Draws scenes with the software backend and checks single pixels, so that placement, tint,
 * blending, clipping and the handling of texture copies are tested end to end. The usual path is
 * to add sprites, take a frame with Shot and compare pixels counted from the bottom-left. Ten
 * pixels make one world unit and the world's origin falls on screen pixel (100, 50). Other tests
 * render a camera into a texture, or compare the backend's running counts before and after a step.
 * At the end, one quadrant picture goes through a table of scales and angles.
 */
#include "DisplayFixture.h"
#include "SoftwareFrame.h"

namespace engine::test {
namespace {

class ScreenshotTest : public DisplayFixture {
protected:
    // The scene belongs to the base class, so it exists by the time this initializer installs the
    // renderer on it.
    Renderer& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
};

TEST_F(ScreenshotTest, ARedSpriteIsRedWhereTheCameraPutsIt) {
    AddSprite("Red", SolidTexture(40, 20, Red), {3, -1, 0});
    const Image frame = Shot(scene, renderer);
    ASSERT_EQ(frame.Width(), ScreenWidth);
    ASSERT_EQ(frame.Height(), ScreenHeight);
    // The sprite spans screen x 110..150 and y 30..50.
    EXPECT_TRUE(PixelNear(frame, 130, 40, Red));
    // This pixel and the next lie just inside opposite corners, so a sprite that is shifted or too
    // small fails here even if its middle is right.
    EXPECT_TRUE(PixelNear(frame, 112, 32, Red));
    EXPECT_TRUE(PixelNear(frame, 148, 48, Red));
    EXPECT_TRUE(PixelNear(frame, 130, 55, Black));
    EXPECT_TRUE(PixelNear(frame, 105, 40, Black));
    EXPECT_TRUE(PixelNear(frame, 20, 80, Black));
}

TEST_F(ScreenshotTest, TintMultipliesAndLaterOrdersCoverEarlierOnes) {
    SpriteRenderer* white = AddSprite("White", SolidTexture(40, 40, {255, 255, 255, 255}), {0, 0, 0}, 0);
    // Each channel of the tint multiplies the texel's: white times (0, 0, 1) gives pure blue.
    white->color = {0, 0, 1, 1};
    AddSprite("Front", SolidTexture(10, 10, Green), {0, 0, 0}, 1);
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 100, 50, Green));
    // Inside the large square (80..120, 30..70) but outside the small one in front (95..105,
    // 45..55).
    EXPECT_TRUE(PixelNear(frame, 85, 65, Blue));
}

// An opaque picture is copied over what lies under it; one with a single clear pixel is blended, so
// what lies under it shows through there, drawn pixel for pixel or stretched.
TEST_F(ScreenshotTest, WhatLiesUnderAPictureShowsThroughItsClearPixels) {
    AddSprite("Under", SolidTexture(80, 80, Red), {0, 0, 0}, 0);
    Image holed(20, 20, Green);
    // The texel keeps its green channel, so red can show at its place only because its alpha is 0.
    holed.SetPixel(5, 5, {0, 255, 0, 0});
    SpriteRenderer* over = AddSprite("Over", std::make_shared<Texture>(std::move(holed)), {0, 0, 0}, 1);
    struct Case {
        float scale;
        int holeX, holeY; // the screen pixel that samples the clear texel alone
    };
    // At scale 1 the picture starts at (90, 40), so texel (5, 5) is pixel (95, 45). At scale 3 it
    // starts at (70, 20) and the texel covers x 85..88 and y 35..38, whose middle pixel is (86,
    // 36).
    for (const Case& c : {Case{1, 95, 45}, Case{3, 86, 36}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale);
        over->GetObject().GetTransform().SetLocalScale({c.scale, c.scale, 1});
        const Image frame = Shot(scene, renderer);
        // A tolerance of 0 rules out even a slight mix with the green texels around the hole.
        EXPECT_TRUE(PixelNear(frame, c.holeX, c.holeY, Red, 0));
        EXPECT_TRUE(PixelNear(frame, 100, 50, Green, 0));
    }
}

// A picture that a frame lists but does not show (beyond the screen's edge, or clipped away, as the
// carousel's pictures off the screen are) is neither decoded nor made for the backend until a frame
// shows it; then it is, and shows.
TEST_F(ScreenshotTest, APictureAFrameDoesNotShowIsDecodedOnlyOnceAFrameShowsIt) {
    struct Case {
        const char* name;
        float left; // where the picture's 20 pixels start, in screen pixels
        std::optional<RectInt> clip;
    };
    for (const Case& c :
         {Case{"beyond the edge", 230, std::nullopt}, Case{"clipped away", 90, RectInt{0, 0, 50, 100}}}) {
        SCOPED_TRACE(c.name);
        // Each case has a scene and a backend of its own, so the count of textures made starts
        // from zero.
        Scene own;
        Renderer& drawn = Renderer::Install(own, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
        // The size is given up front and the pixels come from a function, so the picture can be
        // placed without being decoded.
        auto lazy = std::make_shared<Texture>(20, 20, [] { return Image(20, 20, Red); });
        float left = c.left;
        std::optional<RectInt> clip = c.clip;
        // The overlay holds left and clip by reference, so changing them between two frames
        // changes what the next one lists.
        drawn.AddOverlay(0, [&](DrawList& list) {
            list.Begin(lazy.get(), clip)
                .AddQuad(
                    {Vector2{left, 40}, Vector2{left + 20, 40}, Vector2{left + 20, 60}, Vector2{left, 60}},
                    {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color::White());
        });
        Shot(own, drawn);
        EXPECT_FALSE(lazy->IsDecoded());
        EXPECT_EQ(drawn.Backend()->Stats().texturesCreated, 0);
        left = 90;
        clip.reset();
        const Image frame = Shot(own, drawn);
        EXPECT_TRUE(lazy->IsDecoded());
        EXPECT_EQ(drawn.Backend()->Stats().texturesCreated, 1);
        EXPECT_TRUE(PixelNear(frame, 100, 50, Red, 0));
    }
}

TEST_F(ScreenshotTest, RenderingACameraIntoATextureMatchesTheScreenAtItsSize) {
    AddSprite("Red", SolidTexture(40, 20, Red), {3, -1, 0});
    RenderTexture target(100, 50);
    renderer.RenderCameraToTexture(*camera, target);
    // Half the screen's size: the sprite spans x 55..75 and y 15..25.
    EXPECT_EQ(target.GetPixel(65, 20), Red);
    EXPECT_EQ(target.GetPixel(10, 40), Black);
    // Three pixels left of the sprite's edge at x 55.
    EXPECT_EQ(target.GetPixel(52, 20), Black);
}

TEST_F(ScreenshotTest, RenderingIntoATextureUsesWhatTheScreenHoldsAndGivesTheScreenBack) {
    AddSprite("Red", SolidTexture(40, 20, Red), {3, -1, 0});
    Shot(scene, renderer);
    // Taken once the screen's frame has uploaded the sprite, so any growth after this comes from
    // rendering into the texture.
    const RenderBackend::BackendStats before = renderer.Backend()->Stats();
    RenderTexture target(100, 50);
    renderer.RenderCameraToTexture(*camera, target);
    EXPECT_EQ(target.GetPixel(65, 20), Red);
    EXPECT_EQ(renderer.Backend()->Stats().texturesCreated, before.texturesCreated);
    EXPECT_EQ(renderer.Backend()->Stats().pixelsUploaded, before.pixelsUploaded);
    // The 100 × 50 target must not leave its size or contents behind in the screen's next frame.
    const Image frame = Shot(scene, renderer);
    ASSERT_EQ(frame.Width(), ScreenWidth);
    EXPECT_TRUE(PixelNear(frame, 130, 40, Red));
    EXPECT_TRUE(PixelNear(frame, 20, 80, Black));
}

TEST_F(ScreenshotTest, AReleasedSheetLeavesMemoryAndIsDecodedAndUploadedAgainWhenNextShown) {
    int decodes = 0;
    auto sheet = std::make_shared<Texture>(40, 20, [&] {
        ++decodes;
        return Image(40, 20, Red);
    });
    AddSprite("Red", sheet, {3, -1, 0});
    Shot(scene, renderer);
    const RenderBackend::BackendStats before = renderer.Backend()->Stats();
    sheet->Release();
    EXPECT_FALSE(sheet->IsDecoded());
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 130, 40, Red)) << "the backend's old copy is not shown as if current";
    // One decode for the first frame and one for the frame after the release.
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(renderer.Backend()->Stats().texturesCreated, before.texturesCreated + 1);

    // A released render texture that something still holds gives its GPU copy back too.
    auto layer = std::make_shared<RenderTexture>(Image(40, 20, Green));
    AddSprite("Layer", layer, {-3, 1, 0});
    Shot(scene, renderer);
    const auto created = renderer.Backend()->Stats().texturesCreated;
    layer->Release();
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 70, 60, Black)) << "the released layer reads as clear";
    // The count is read after the frame above, in which the released layer gets a new copy.
    EXPECT_EQ(renderer.Backend()->Stats().texturesCreated, created + 1);

    // Pixels that cannot be made again are kept.
    const std::shared_ptr<Texture> solid = SolidTexture(4, 4, Green);
    solid->Release();
    EXPECT_EQ(solid->Pixels().GetPixel(2, 2), Green);
}

TEST_F(ScreenshotTest, ACameraWithATargetTextureDrawsIntoItEveryFrame) {
    AddSprite("Red", SolidTexture(40, 20, Red), {3, -1, 0});
    // The target has the screen's size, so the sprite's middle is again at (130, 40).
    camera->targetTexture = std::make_shared<RenderTexture>(200, 100);
    scene.RunFrame(0);
    EXPECT_EQ(camera->targetTexture->GetPixel(130, 40), Red);
    // A direct call must draw into the target as well, outside a scene frame.
    camera->Render();
    EXPECT_EQ(camera->targetTexture->GetPixel(130, 40), Red);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// A 20 × 20 texture in quadrants: red bottom-left, green bottom-right, blue top-left, white top-right.
struct Placement {
    Vector3 scale;
    float degrees;
    Rgba8 bottomLeft, bottomRight, topLeft, topRight; // what the screen shows there
};

class SpritePlacementTest : public ScreenshotTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(SpritePlacementTest, MirroredAndTurnedSpritesShowTheirQuadrantsWhereTheyGo) {
    constexpr Rgba8 White{255, 255, 255, 255};
    Image quadrants(20, 20);
    // Row 0 is the bottom row, so y < 10 fills the lower half.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            quadrants.SetPixel(x, y, y < 10 ? (x < 10 ? Red : Green) : (x < 10 ? Blue : White));
    SpriteRenderer* r = AddSprite("Quadrants", std::make_shared<Texture>(quadrants), {0, 0, 0});
    r->GetTransform().SetLocalScale(GetParam().scale);
    // Scale and turn act about the sprite's middle, which stays at (100, 50), so the picture keeps
    // its place while its quadrants change theirs.
    r->GetTransform().SetLocalEulerAngles({0, 0, GetParam().degrees});
    const Image frame = Shot(scene, renderer);
    // Each sample lies five pixels from the middle both ways, at the centre of a quadrant when the
    // sprite is upright.
    EXPECT_TRUE(PixelNear(frame, 95, 45, GetParam().bottomLeft));
    EXPECT_TRUE(PixelNear(frame, 105, 45, GetParam().bottomRight));
    EXPECT_TRUE(PixelNear(frame, 95, 55, GetParam().topLeft));
    EXPECT_TRUE(PixelNear(frame, 105, 55, GetParam().topRight));
}

constexpr Rgba8 W{255, 255, 255, 255};
// At 90 degrees counter-clockwise the top-left quadrant moves to the bottom-left, so blue is
// expected there. At 30 degrees a sample such as (5, 5) from the middle reads the texture at about
// (6.8, 1.8), still in the same quadrant, so the colours match the upright row.
INSTANTIATE_TEST_SUITE_P(Table, SpritePlacementTest,
                         ::testing::Values(Placement{{1, 1, 1}, 0, Red, Green, Blue, W},
                                           Placement{{-1, 1, 1}, 0, Green, Red, W, Blue},
                                           Placement{{1, -1, 1}, 0, Blue, W, Red, Green},
                                           Placement{{-1, -1, 1}, 0, W, Blue, Green, Red},
                                           Placement{{1, 1, 1}, 90, Blue, Red, W, Green},
                                           Placement{{1, 1, 1}, 30, Red, Green, Blue, W}));

} // namespace
} // namespace engine::test
