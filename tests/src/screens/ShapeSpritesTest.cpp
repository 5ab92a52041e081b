/*
 * Draws rounded rectangles, shadows, circles and circle tops through ShapeSprites and checks the
 * alpha of chosen pixels. Getting a sprite draws nothing; the first call of Pixels() on its
 * texture does. The later tests compare sizes and cuts where rounding could lose an edge row or
 * column.
 */
#include "app/ShapeSprites.h"

#include "engine/gfx/Texture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace tintwell::test {
namespace {

// The cast is unchecked, so it suits only sprites whose texture really is an engine::Texture, as
// those from ShapeSprites are taken to be here.
const engine::Texture& TextureOf(const engine::Sprite& sprite) {
    return static_cast<const engine::Texture&>(*sprite.GetTexture());
}

TEST(ShapeSpritesTest, AShapeIsDrawnOnceWhenFirstShownAndSharedAfter) {
    ShapeSprites shapes;
    const auto card = shapes.RoundedRect(40, 20, 8);
    const auto& texture = TextureOf(*card);
    // Has to come before the first Pixels() call below, which decodes the texture.
    EXPECT_FALSE(texture.IsDecoded()) << "building a screen draws none of its shapes";
    // Compares pointers: the same size and radius must give the very same sprite, not just an
    // equal one.
    EXPECT_EQ(shapes.RoundedRect(40, 20, 8), card);
    const engine::Image& pixels = texture.Pixels();
    EXPECT_EQ(pixels.GetPixel(0, 0).a, 0) << "the corner is rounded off";
    EXPECT_EQ(pixels.GetPixel(20, 10).a, 255);
    EXPECT_EQ(pixels.GetPixel(20, 0).a, 255) << "the straight edge reaches the border";
    // An outline 3 pixels thick on a circle 30 across: (15, 15) is in the hole, (15, 1) within the
    // band.
    const auto ring = shapes.Circle(30, 3);
    EXPECT_EQ(TextureOf(*ring).Pixels().GetPixel(15, 15).a, 0) << "a ring is hollow";
    EXPECT_EQ(TextureOf(*ring).Pixels().GetPixel(15, 1).a, 255);
}

TEST(ShapeSpritesTest, EveryEdgeAndCornerOfOddAndEvenSizesIsDrawn) {
    // The far halves as well as the near ones, in both directions.
    struct Case {
        int width, height;
    };
    // At 41 x 21 the far edges are column 40 and row 20, the middle (20, 10). At 7 wide with a
    // radius of 3 only column 3 lies between the corners, so the top and bottom edges have a
    // single straight pixel.
    for (const Case c : {Case{40, 20}, Case{41, 21}, Case{7, 30}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ShapeSprites shapes;
        const engine::Image& card = TextureOf(*shapes.RoundedRect(c.width, c.height, 3)).Pixels();
        const int right = c.width - 1, top = c.height - 1, midX = c.width / 2, midY = c.height / 2;
        for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, top}, {right, top}})
            EXPECT_EQ(card.GetPixel(x, y).a, 0) << "corner " << x << ", " << y;
        for (auto [x, y] : {std::pair{0, midY}, {right, midY}, {midX, 0}, {midX, top}, {midX, midY}})
            EXPECT_EQ(card.GetPixel(x, y).a, 255) << "edge " << x << ", " << y;
        // Measured by the shadow's own width and height rather than the card's. It must have faded
        // out completely at its last column and row, yet be solid in the middle.
        const engine::Image& shadow = TextureOf(*shapes.Shadow(c.width, c.height, 3, 4)).Pixels();
        EXPECT_EQ(shadow.GetPixel(shadow.Width() - 1, shadow.Height() / 2).a, 0);
        EXPECT_EQ(shadow.GetPixel(shadow.Width() / 2, shadow.Height() - 1).a, 0);
        EXPECT_EQ(shadow.GetPixel(shadow.Width() / 2, shadow.Height() / 2).a, 255);
    }
}

TEST(ShapeSpritesTest, ACirclesTopIsTheCirclesTopRowsPixelForPixel) {
    struct Case {
        int diameter, height;
    };
    // Odd and even circles; a cap above and below the middle; the whole circle; more than it; the
    // menu's hills, whose edges lie far from the centre; circles of a pixel or two.
    for (const Case c : {Case{40, 9}, Case{41, 9}, Case{41, 30}, Case{40, 40}, Case{17, 1}, Case{16, 99},
                         Case{900, 198}, Case{1101, 242}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.diameter) + " cut to " + std::to_string(c.height));
        ShapeSprites shapes;
        const engine::Image& circle = TextureOf(*shapes.Circle(c.diameter)).Pixels();
        const engine::Image& top = TextureOf(*shapes.CircleTop(c.diameter, c.height)).Pixels();
        // A cut taller than the circle gives the whole circle: 16 cut to 99 has 16 rows.
        const int rows = std::min(c.height, c.diameter);
        ASSERT_EQ(top.Width(), c.diameter);
        // For 40 cut to 9, row 0 of the top matches row 40 - 9 = 31 of the circle, and row 8
        // matches row 39.
        ASSERT_EQ(top.Height(), rows);
        // Rows count from the bottom.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < c.diameter; ++x)
                ASSERT_EQ(top.GetPixel(x, y), circle.GetPixel(x, y + c.diameter - rows)) << x << ", " << y;
    }
}

} // namespace
} // namespace tintwell::test
