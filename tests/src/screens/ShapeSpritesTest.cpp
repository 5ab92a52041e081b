#include "app/ShapeSprites.h"

#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>

namespace tintwell::test {
namespace {

const engine::Texture& TextureOf(const engine::Sprite& sprite) {
    return static_cast<const engine::Texture&>(*sprite.GetTexture());
}

TEST(ShapeSpritesTest, AShapeIsDrawnOnceWhenFirstShownAndSharedAfter) {
    ShapeSprites shapes;
    const auto card = shapes.RoundedRect(40, 20, 8);
    const auto& texture = TextureOf(*card);
    EXPECT_FALSE(texture.IsDecoded()) << "building a screen draws none of its shapes";
    EXPECT_EQ(shapes.RoundedRect(40, 20, 8), card);
    const engine::Image& pixels = texture.Pixels();
    EXPECT_EQ(pixels.GetPixel(0, 0).a, 0) << "the corner is rounded off";
    EXPECT_EQ(pixels.GetPixel(20, 10).a, 255);
    EXPECT_EQ(pixels.GetPixel(20, 0).a, 255) << "the straight edge reaches the border";
    const auto ring = shapes.Circle(30, 3);
    EXPECT_EQ(TextureOf(*ring).Pixels().GetPixel(15, 15).a, 0) << "a ring is hollow";
    EXPECT_EQ(TextureOf(*ring).Pixels().GetPixel(15, 1).a, 255);
}

} // namespace
} // namespace tintwell::test
