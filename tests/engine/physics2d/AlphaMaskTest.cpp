/*
 * Checks how a mask is cut from a sprite by an alpha threshold, how its bounds are found and which
 * input is refused.
 */
#include "engine/physics2d/AlphaMask.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/physics2d/ColliderShape.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;

namespace {

TEST(AlphaMaskTest, APixelIsSolidFromTheThresholdUpWithinTheSpritesRectangle) {
    Image sheet(4, 2);
    const std::uint8_t alphas[2][4] = {{0, 1, 2, 255}, {255, 0, 254, 3}}; // [row from the bottom][x]
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            sheet.SetPixel(x, y, {9, 9, 9, alphas[y][x]});
    // The rectangle skips column 0, so mask x 0 is sheet x 1. At threshold 2 the bottom row 1, 2,
    // 255 gives clear, solid, solid, and the row above, 0, 254, 3, gives the same.
    Sprite sprite(std::make_shared<Texture>(sheet), {1, 0, 3, 2}, {0, 0});
    AlphaMask mask = AlphaMask::FromSprite(sprite, 2);
    ASSERT_EQ(mask.Width(), 3);
    ASSERT_EQ(mask.Height(), 2);
    const bool expected[2][3] = {{false, true, true}, {false, true, true}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(mask.Get(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(mask.Bounds(), (RectInt{1, 0, 2, 2}));
    EXPECT_FALSE(mask.Get(-1, 0));
    EXPECT_FALSE(mask.Get(3, 0));
    // At threshold 1 the pixel with alpha 1 turns solid and widens the bounds to column 0.
    EXPECT_EQ(AlphaMask::FromSprite(sprite, 1).Bounds(), (RectInt{0, 0, 3, 2}));
}

TEST(AlphaMaskTest, BoundsAreEmptyWithoutSolidPixels) {
    AlphaMask mask(5, 5);
    EXPECT_TRUE(mask.Bounds().Empty());
    mask.Set(4, 0, true);
    mask.Set(2, 3, true);
    // Solid at (4, 0) and (2, 3): columns 2 to 4 and rows 0 to 3, so 3 wide and 4 high.
    EXPECT_EQ(mask.Bounds(), (RectInt{2, 0, 3, 4}));
}

TEST(AlphaMaskTest, BadInputIsRefused) {
    EXPECT_THROW(AlphaMask(-1, 2), std::invalid_argument);
    EXPECT_THROW(AlphaMask(2, 2).Set(2, 0, true), std::out_of_range);
    EXPECT_THROW(ColliderShape(AlphaMask(1, 1), {}, 0), std::invalid_argument);
}

} // namespace
