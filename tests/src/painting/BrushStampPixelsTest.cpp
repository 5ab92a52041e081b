#include "engine/gfx/Graphics.h"
#include "engine/gfx/ShaderRegistry.h"
#include "painting/BrushCoverage.h"
#include "painting/BrushDrawKernel.h"
#include "painting/BrushDrawParams.h"
#include "painting/PaintingShaders.h"
#include "painting/StampMask.h"
#include "tests/src/painting/BrushTextures.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>

namespace tintwell::test {
namespace {

using engine::Rgba8;

constexpr int Side = 128;

// One channel blended as the kernel defines it: the amount is 0..256.
std::uint8_t Towards(std::uint8_t pixel, std::uint8_t paint, int amount) {
    return static_cast<std::uint8_t>((paint * amount + pixel * (256 - amount) + 128) >> 8);
}

struct StampCase {
    const char* name;
    float diameter;
    float x, y;
    engine::RectInt part;
    bool reveal;
    bool translucentReveal = false; // some of the reveal texture's pixels let the layer through
};

// The reveal picture, its alpha left opaque or running through every value across its pixels.
std::shared_ptr<engine::Texture> RevealPicture(bool translucent) {
    engine::Image image = CoordinateTexture(24, 16)->Pixels();
    if (translucent)
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                engine::Rgba8 pixel = image.GetPixel(x, y);
                pixel.a = static_cast<std::uint8_t>((x * 37 + y * 101) % 256);
                image.SetPixel(x, y, pixel);
            }
    return std::make_shared<engine::Texture>(std::move(image));
}

// Every pixel of an upright stamp, however the kernel gets to it (kept amounts, tiles, blocks of
// pixels, the edges of the layer and of the part), is the pixel blended on its own by the amount the
// stamp's coverage gives it.
class BrushStampPixelsTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(BrushStampPixelsTest, EachPixelIsBlendedByItsOwnAmount) {
    const StampCase& c = GetParam();
    engine::ShaderRegistry registry;
    PaintingShaders::Register(registry);
    engine::Material material(registry.Find(BrushDrawKernel::ShaderName));
    material.SetInt("_Should_Reveal_Texture", c.reveal ? 1 : 0);
    material.SetInt("_Should_Connect_Points", 0);
    material.SetTexture("_Brush", SoftDiscBrush(40));
    const auto reveal = RevealPicture(c.translucentReveal);
    material.SetTexture("_Reveal_Texture", reveal);
    material.SetFloat("_Strength", 0.6f);
    material.SetFloat("_Size", c.diameter / Side);
    material.SetFloat("_BrushRotation", 0);
    material.SetVector("_Color", {0.9f, 0.2f, 0.4f, 1});
    material.SetVector("_CurrentPoint", {c.x / Side, c.y / Side, 0, 0});
    material.SetVector("_Sprite_Rectangle_Pivot",
                       {static_cast<float>(c.part.x) + c.part.width * 0.5f,
                        static_cast<float>(c.part.y) + c.part.height * 0.5f, 0, 0});
    material.SetFloat("_Sprite_Rectangle_Width", static_cast<float>(c.part.width));
    material.SetFloat("_Sprite_Rectangle_Height", static_cast<float>(c.part.height));

    engine::RenderTexture layer(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            layer.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(255 - y),
                            static_cast<std::uint8_t>((x * y) & 0xFF), static_cast<std::uint8_t>(x ^ y)});
    engine::RenderTexture before(Side, Side);
    before.DeepCopyFrom(layer);
    engine::Graphics::Blit(layer, layer, material);

    const BrushDrawParams params = BrushDrawParams::Read(material, Side, Side);
    StampMaskCache masks;
    const auto mask = masks.Get(*params.brush, params.diameter);
    const StampCoverage coverage(*mask, params.current, params.opacity);
    const engine::Rgba8 colour = engine::UnpackRgba(params.color);
    int painted = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Rgba8 old = before.GetPixel(x, y);
            int amount = 0, first = 0, last = -1;
            if (x >= params.clip.x && x < params.clip.xMax() && y >= params.clip.y &&
                y < params.clip.yMax() && coverage.Span(y, first, last) && x >= first && x <= last) {
                std::array<std::uint16_t, AmountBlock> one{};
                coverage.Fill(y, x, x, one.data());
                amount = one[0];
            }
            Rgba8 paint = colour;
            if (c.reveal) {
                paint = reveal->Pixels().GetPixel(x % reveal->Width(), y % reveal->Height());
                amount = (amount * (paint.a + (paint.a >> 7)) + 128) >> 8;
            }
            const Rgba8 expected{Towards(old.r, paint.r, amount), Towards(old.g, paint.g, amount),
                                 Towards(old.b, paint.b, amount), old.a};
            ASSERT_EQ(layer.GetPixel(x, y), expected) << x << ", " << y << " amount " << amount;
            painted += amount > 0;
        }
    EXPECT_GT(painted, 0) << "the case must paint something to show anything";
}

constexpr engine::RectInt Whole{0, 0, Side, Side};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrushStampPixelsTest,
    ::testing::Values(StampCase{"tinyOnATileCorner", 1.5f, 64.1f, 63.8f, Whole, false},
                      StampCase{"smallInsideATile", 3, 20.3f, 40.6f, Whole, false},
                      StampCase{"radius4AcrossTileCorner", 8, 63.4f, 64.7f, Whole, false},
                      StampCase{"radius4AtTheLayersCorner", 8, 1.2f, 126.9f, Whole, false},
                      StampCase{"oddSizeCutByThePart", 9.3f, 50.6f, 30.2f, {47, 25, 30, 9}, false},
                      StampCase{"radius10CutByThePartsLeft", 20, 33.3f, 90.1f, {36, 0, 92, Side}, false},
                      StampCase{"radius4CutByThePartsRight", 9.3f, 50.6f, 30.2f, {20, 20, 31, 20}, false},
                      StampCase{"wideAcrossFourTiles", 41, 64.25f, 63.5f, Whole, false},
                      StampCase{"tooLargeToKeepAmounts", 170, 70.5f, 40.2f, Whole, false},
                      StampCase{"revealedRadius4", 8, 30.6f, 62.2f, Whole, true},
                      StampCase{"revealedWhereTheTextureRepeats", 33, 47.9f, 64.4f, {40, 50, 70, 30}, true},
                      StampCase{"revealedRadius16AtTheEdge", 32, 120.2f, 7.7f, Whole, true},
                      StampCase{"translucentRadius4", 8, 30.6f, 62.2f, Whole, true, true},
                      StampCase{"translucentRepeats", 33, 47.9f, 64.4f, {40, 50, 70, 30}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell::test
