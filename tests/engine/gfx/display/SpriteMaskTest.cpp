/*
 * Checks which parts of a masked sprite show, given the masks' shapes, places and sorting ranges.
 * The fixture puts one green sprite in the middle of a black screen, and each test adds masks,
 * takes frames and looks for green or black at chosen pixels. Two tests also compare the backend's
 * counts between frames, to hold uploads down to about what a new stamp uncovers. The sprite spans
 * screen x 70..130 and y 30..70, so a black pixel in there means that no mask uncovers it.
 */
#include "engine/gfx/SpriteMask.h"

#include "DisplayFixture.h"
#include "SoftwareFrame.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SortingLayers.h"

namespace engine::test {
namespace {

// A green twin on "Colored" at order 3, visible only inside masks, over the middle of the screen.
class SpriteMaskTest : public DisplayFixture {
protected:
    SpriteMaskTest() {
        twin = AddSprite("Twin-Colored", SolidTexture(60, 40, Green), {0, 0, 0}, 3);
        twin->SetSortingLayerName("Colored");
        twin->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    }

    // An 8 × 8 pixel stamp whose range is ("Colored", order - 1) to ("Colored", order).
    SpriteMask* Stamp(Vector3 at, std::optional<int> order) {
        // Every stamp has the same name, which matters to a test that looks one up by it.
        Object* o = scene.CreateObject("Stamp");
        o->GetTransform().SetLocalPosition(at);
        auto* mask = o->AddComponent<SpriteMask>();
        mask->sprite = WholeSprite(SolidTexture(8, 8, {255, 255, 255, 255}));
        // Without an order the range stays off and the mask applies whatever the sprite's layer
        // and order.
        if (order) {
            const int colored = SortingLayers::Of(scene).NameToID("Colored");
            mask->isCustomRangeActive = true;
            mask->frontSortingLayerID = colored;
            mask->frontSortingOrder = *order;
            mask->backSortingLayerID = colored;
            // The back end is left out of the range and the front end belongs to it, so order 3
            // gives (2, 3] and holds just the sprite's own order.
            mask->backSortingOrder = *order - 1;
        }
        return mask;
    }

    SpriteRenderer* twin = nullptr;
    Renderer& renderer = Renderer::Install(scene, RenderBackend::CreateSoftware(ScreenWidth, ScreenHeight));
};

TEST_F(SpriteMaskTest, WithoutMasksNothingShows) {
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 100, 50, Black));
}

TEST_F(SpriteMaskTest, OnlyAMaskWhoseRangeHoldsTheRendererUncoversIt) {
    Stamp({-2, 0, 0}, 3); // in range: screen (80, 50)
    Stamp({2, 0, 0}, 4);  // range (3, 4]: order 3 is its back end, left out
    // Its range (1, 2] ends below the sprite's order 3, so nothing shows at (100, 65).
    Stamp({0, 1.5f, 0}, 2);
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 80, 50, Green));
    // The stamp covers x 76..84 and y 46..54: this pixel is just inside its corner, and (86, 50)
    // is just past its right edge.
    EXPECT_TRUE(PixelNear(frame, 77, 47, Green));
    EXPECT_TRUE(PixelNear(frame, 120, 50, Black));
    EXPECT_TRUE(PixelNear(frame, 100, 65, Black));
    EXPECT_TRUE(PixelNear(frame, 100, 50, Black));
    EXPECT_TRUE(PixelNear(frame, 86, 50, Black));
}

TEST_F(SpriteMaskTest, AMaskWithoutCustomRangeUncoversEveryMaskedRenderer) {
    Stamp({2, 0, 0}, std::nullopt);
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 120, 50, Green));
}

TEST_F(SpriteMaskTest, TheMasksAlphaIsItsShape) {
    Image ring(8, 8, {255, 255, 255, 255});
    // Clears the middle 4 × 4 texels, leaving a ring two texels wide.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            ring.SetPixel(x, y, {255, 255, 255, 0});
    Stamp({0, 0, 0}, 3)->sprite = WholeSprite(std::make_shared<Texture>(ring));
    const Image frame = Shot(scene, renderer);
    // The stamp starts at (96, 46), so this pixel reads texel (1, 1) on the ring, while (100, 50)
    // reads texel (4, 4) in the hole.
    EXPECT_TRUE(PixelNear(frame, 97, 47, Green));
    EXPECT_TRUE(PixelNear(frame, 100, 50, Black));
}

TEST_F(SpriteMaskTest, ANewStampUploadsOnlyWhatItUncoversAndMovingOneStartsAfresh) {
    Stamp({-2, 0, 0}, 3);
    Shot(scene, renderer);
    const auto before = renderer.Backend()->Stats();
    Stamp({2, 0, 0}, 3);
    const Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 120, 50, Green));
    EXPECT_TRUE(PixelNear(frame, 80, 50, Green));
    const auto after = renderer.Backend()->Stats();
    EXPECT_EQ(after.texturesCreated, before.texturesCreated) << "masks draw nothing themselves";
    // At most 64 + 64 + 81 = 209 pixels, against 2400 for the sprite's whole texture.
    EXPECT_LE(after.pixelsUploaded - before.pixelsUploaded, 8 * 8 + 8 * 8 + 9 * 9);

    // Both stamps answer to this name. The lookup gives the first one, as the pixels show: (80,
    // 50) goes black and (120, 50) stays green.
    scene.Find("Stamp")->GetTransform().SetLocalPosition({0, 0, 0});
    const Image moved = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(moved, 80, 50, Black));
    EXPECT_TRUE(PixelNear(moved, 100, 50, Green));
    EXPECT_TRUE(PixelNear(moved, 120, 50, Green));
}

TEST_F(SpriteMaskTest, AMaskOverARenderTextureFollowsItsPixelsAndUploadsOnlyWhatEachWriteUncovers) {
    // One mask over the whole twin (60 x 40 texture pixels at 10 a unit, like the twin): stamps are
    // drawn into its texture instead of adding masks.
    auto texture = std::make_shared<RenderTexture>(60, 40);
    Object* o = scene.CreateObject("PageMask");
    o->GetTransform().SetLocalPosition({-3, -2, 0});
    auto* mask = o->AddComponent<SpriteMask>();
    // With its pivot at the bottom-left corner and its object at (-3, -2), the mask starts at
    // screen (70, 30), so texture pixel (x, y) lies at screen (70 + x, 30 + y).
    mask->sprite = Sprite::Create(texture, {0, 0, 60, 40}, {0, 0}, 10);
    EXPECT_TRUE(PixelNear(Shot(scene, renderer), 100, 50, Black)) << "an unwritten texture uncovers nothing";

    const auto stamp = [&](RectInt r) {
        // A rectangle may cross tiles, so it arrives in pieces. Rows are addressed by the
        // texture's own y, but x counts from the left edge of the piece.
        texture->ForEachTileInRect(r, [&](TileView& view) {
            for (int y = view.Rect().y; y < view.Rect().yMax(); ++y)
                for (int x = 0; x < view.Rect().width; ++x)
                    view.Row(y)[x] = PackRgba({255, 255, 255, 255});
        });
    };
    stamp({10, 10, 8, 8}); // world (-2, -1)..(-1.2, -0.2): screen (80, 40)..(88, 48)
    Image frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 84, 44, Green));
    EXPECT_TRUE(PixelNear(frame, 100, 50, Black));

    const auto before = renderer.Backend()->Stats();
    stamp({40, 20, 8, 8}); // screen (110, 50)..(118, 58)
    frame = Shot(scene, renderer);
    EXPECT_TRUE(PixelNear(frame, 114, 54, Green));
    EXPECT_TRUE(PixelNear(frame, 84, 44, Green)) << "what was uncovered stays uncovered";
    EXPECT_TRUE(PixelNear(frame, 100, 50, Black));
    const auto after = renderer.Backend()->Stats();
    // The stamp itself is 64 pixels, so the limit of 81 leaves room for one more row and column.
    EXPECT_LE(after.pixelsUploaded - before.pixelsUploaded, 9 * 9) << "only the newly uncovered pixels";
}

} // namespace
} // namespace engine::test
