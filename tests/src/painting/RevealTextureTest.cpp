#include "painting/RevealTexture.h"

#include "engine/gfx/RenderTexture.h"
#include "tests/src/painting/BrushTextures.h"

#include <gtest/gtest.h>
#include <memory>

namespace tintwell::test {
namespace {

// The picture with one pixel's alpha set.
std::shared_ptr<engine::Texture> WithAlphaAt(int width, int height, int x, int y, std::uint8_t alpha) {
    engine::Image image = CoordinateTexture(width, height)->Pixels();
    engine::Rgba8 pixel = image.GetPixel(x, y);
    pixel.a = alpha;
    image.SetPixel(x, y, pixel);
    return std::make_shared<engine::Texture>(std::move(image));
}

TEST(RevealOpacityTest, OnlyAPictureOpaqueToItsLastPixelIsOpaque) {
    const struct {
        const char* name;
        std::shared_ptr<engine::TextureBase> texture;
        bool opaque;
    } cases[] = {
        {"opaque", CoordinateTexture(24, 16), true},
        {"lastPixelAlmostOpaque", WithAlphaAt(24, 16, 23, 15, 254), false},
        {"firstPixelClear", WithAlphaAt(24, 16, 0, 0, 0), false},
        // A render texture's pixels may change after it was looked at.
        {"renderTexture", std::make_shared<engine::RenderTexture>(16, 16), false},
    };
    RevealOpacity opacity;
    auto& layer = static_cast<engine::RenderTexture&>(*cases[3].texture);
    layer.CopyFrom(*CoordinateTexture(16, 16));
    // Twice round, each texture after another: what was found for one is never taken for the next.
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases)
            EXPECT_EQ(opacity.IsOpaque(*c.texture), c.opaque) << c.name << ", round " << round;
}

} // namespace
} // namespace tintwell::test
