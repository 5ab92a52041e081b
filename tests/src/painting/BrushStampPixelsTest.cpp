/*
 * Paints one stamp or line into a patterned layer through Graphics::Blit and compares the whole
 * layer, byte for byte, with a slow reference worked out pixel by pixel. A StampCase is turned
 * into material properties; the Blit uses that material, and BrushDrawParams reads the same
 * material back for the reference. StampCoverage or SegmentCoverage then gives a pixel's amount,
 * and Towards blends it. The amounts come from the coverage classes as given, so what is tested is
 * how they are applied, clipped and blended, not the shape of the stamp.
 */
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
#include <optional>
#include <string>

namespace tintwell::test {
namespace {

using engine::Rgba8;

// Points and diameters are divided by this side for the material, so pixel 64 becomes 0.5. The
// part's rectangle is passed in pixels.
constexpr int Side = 128;

// One channel blended as the kernel defines it: the amount is 0..256.
std::uint8_t Towards(std::uint8_t pixel, std::uint8_t paint, int amount) {
    // The 128 rounds to nearest, and the ends are exact: amount 0 gives back the pixel and 256
    // gives the paint. With pixel 100, paint 200 and amount 64 the sum is 12800 + 19200 + 128 =
    // 32128, which shifts down to 125.
    return static_cast<std::uint8_t>((paint * amount + pixel * (256 - amount) + 128) >> 8);
}

// Positions, the diameter and the part are in layer pixels. The optional members come last so that
// a plain stamp can leave them out.
struct StampCase {
    const char* name;
    float diameter;
    float x, y;
    engine::RectInt part;
    bool reveal;
    bool translucentReveal = false; // some of the reveal texture's pixels let the layer through
    // A line from here to (x, y) in place of a stamp, when set.
    std::optional<engine::Vector2> from = std::nullopt;
};

// The reveal picture, its alpha left opaque or running through every value across its pixels.
std::shared_ptr<engine::Texture> RevealPicture(bool translucent) {
    engine::Image image = CoordinateTexture(24, 16)->Pixels();
    if (translucent)
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                engine::Rgba8 pixel = image.GetPixel(x, y);
                // The alpha differs between neighbours, for example 0 at (0, 0) and 138 at (1, 1),
                // so reading the wrong texture pixel changes the blended amount.
                pixel.a = static_cast<std::uint8_t>((x * 37 + y * 101) % 256);
                image.SetPixel(x, y, pixel);
            }
    return std::make_shared<engine::Texture>(std::move(image));
}

// Every pixel of an upright stamp or of a line, however the kernel gets to it (kept amounts, tiles,
// blocks of pixels, the edges of the layer and of the part), is the pixel blended on its own by the
// amount the coverage gives it.
class BrushStampPixelsTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(BrushStampPixelsTest, EachPixelIsBlendedByItsOwnAmount) {
    const StampCase& c = GetParam();
    engine::ShaderRegistry registry;
    PaintingShaders::Register(registry);
    engine::Material material(registry.Find(BrushDrawKernel::ShaderName));
    material.SetInt("_Should_Reveal_Texture", c.reveal ? 1 : 0);
    material.SetInt("_Should_Connect_Points", c.from ? 1 : 0);
    if (c.from)
        material.SetVector("_PreviousPoint", {c.from->x / Side, c.from->y / Side, 0, 0});
    material.SetFloat("_Crispness", 0.7f);
    material.SetTexture("_Brush", SoftDiscBrush(40));
    const auto reveal = RevealPicture(c.translucentReveal);
    material.SetTexture("_Reveal_Texture", reveal);
    material.SetFloat("_Strength", 0.6f);
    material.SetFloat("_Size", c.diameter / Side);
    material.SetFloat("_BrushRotation", 0);
    material.SetVector("_Color", {0.9f, 0.2f, 0.4f, 1});
    material.SetVector("_CurrentPoint", {c.x / Side, c.y / Side, 0, 0});
    // The pivot is the middle of the part: for the part {47, 25, 30, 9} it is (62, 29.5).
    material.SetVector("_Sprite_Rectangle_Pivot",
                       {static_cast<float>(c.part.x) + c.part.width * 0.5f,
                        static_cast<float>(c.part.y) + c.part.height * 0.5f, 0, 0});
    material.SetFloat("_Sprite_Rectangle_Width", static_cast<float>(c.part.width));
    material.SetFloat("_Sprite_Rectangle_Height", static_cast<float>(c.part.height));

    // The channels follow different patterns, so a pixel blended from the wrong place or channel
    // shows up. Alpha varies too, because painting has to leave it alone.
    engine::RenderTexture layer(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            layer.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(255 - y),
                            static_cast<std::uint8_t>((x * y) & 0xFF), static_cast<std::uint8_t>(x ^ y)});
    // The Blit below reads and writes the same layer, so the old pixels have to be copied first.
    engine::RenderTexture before(Side, Side);
    before.DeepCopyFrom(layer);
    engine::Graphics::Blit(layer, layer, material);

    // Reading the values back from the material gives the reference the same rounding of colour,
    // size and opacity as these parameters carry.
    const BrushDrawParams params = BrushDrawParams::Read(material, Side, Side);
    StampMaskCache masks;
    std::shared_ptr<const StampMask> mask;
    std::optional<StampCoverage> stamp;
    std::optional<SegmentCoverage> line;
    if (c.from) {
        line.emplace(params.previous, params.current, params.diameter * 0.5f, params.crispness,
                     params.opacity);
    } else {
        // The mask is held in a variable of the test so that it lives as long as the coverage
        // built from it.
        mask = masks.Get(*params.brush, params.diameter);
        stamp.emplace(*mask, params.current, params.opacity);
    }
    // The amount of pixel (x, y) alone, as the row's arithmetic from the first pixel of its span
    // inside the part gives it.
    auto amountAt = [&](int x, int y) {
        // From 0 to -1 is an empty span. A row the shape does not touch, or an x outside the row's
        // span, has amount 0.
        int first = 0, last = -1;
        if (!(line ? line->Span(y, first, last) : stamp->Span(y, first, last)) || x < first || x > last)
            return 0;
        // A disc of radius 10 at x 33.3 reaches left to about 23, but in a part that begins at 36
        // the row starts at 36. Starting elsewhere could round the amounts differently, and the
        // comparison allows no tolerance.
        first = std::max(first, params.clip.x);
        // The buffer has room for a full block, but the range asked for is x to x, so the answer
        // is in the first element.
        std::array<std::uint16_t, AmountBlock> one{};
        if (line)
            line->Fill(y, first, x, x, one.data());
        else
            stamp->Fill(y, first, x, x, one.data());
        return static_cast<int>(one[0]);
    };
    const engine::Rgba8 colour = engine::UnpackRgba(params.color);
    int painted = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const Rgba8 old = before.GetPixel(x, y);
            const bool inPart =
                x >= params.clip.x && x < params.clip.xMax() && y >= params.clip.y && y < params.clip.yMax();
            // Outside the part the amount is 0 and the expected pixel equals the old one, so the
            // comparison also catches paint that spills over.
            int amount = inPart ? amountAt(x, y) : 0;
            Rgba8 paint = colour;
            if (c.reveal) {
                // The reveal texture repeats from the layer's origin: it is 24 wide, so layer x 30
                // reads texture x 6.
                paint = reveal->Pixels().GetPixel(x % reveal->Width(), y % reveal->Height());
                // Adding the top bit stretches alpha from 0..255 to 0..256: 127 stays 127 and 255
                // becomes 256. An opaque texture pixel therefore leaves the amount exactly as it
                // was.
                amount = (amount * (paint.a + (paint.a >> 7)) + 128) >> 8;
            }
            const Rgba8 expected{Towards(old.r, paint.r, amount), Towards(old.g, paint.g, amount),
                                 Towards(old.b, paint.b, amount), old.a};
            // A fatal assertion ends the case at the first wrong pixel instead of reporting up to
            // 16384 of them.
            ASSERT_EQ(layer.GetPixel(x, y), expected) << x << ", " << y << " amount " << amount;
            painted += amount > 0;
        }
    EXPECT_GT(painted, 0) << "the case must paint something to show anything";
}

constexpr engine::RectInt Whole{0, 0, Side, Side};

// The cases sit on the borders where the work is divided: around pixel 64 for the tiles, at the
// layer's edges, and across the part's sides. A line whose two ends are the same point has no
// length and must still paint a dot. The diameter of 170 is wider than the layer itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrushStampPixelsTest,
    ::testing::Values(
        StampCase{"tinyOnATileCorner", 1.5f, 64.1f, 63.8f, Whole, false},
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
        StampCase{"translucentRepeats", 33, 47.9f, 64.4f, {40, 50, 70, 30}, true, true},
        StampCase{"shortLineAcrossATileCorner", 8, 65.2f, 64.9f, Whole, false, false, {{62.3f, 63.1f}}},
        StampCase{"dotOnATilesEdge", 7, 63.6f, 20.2f, Whole, false, false, {{63.6f, 20.2f}}},
        StampCase{"lineAtTheLayersCorner", 8, 2.0f, 126.9f, Whole, false, false, {{1.2f, 126.5f}}},
        StampCase{
            "longLineCutByThePart", 12, 90.3f, 30.7f, {30, 40, 50, 45}, false, false, {{10.5f, 100.2f}}},
        StampCase{"steepLineDownTheTiles", 5, 70.7f, 110.6f, Whole, false, false, {{60.1f, 10.4f}}},
        StampCase{"levelLine", 16, 100.75f, 64.5f, Whole, false, false, {{20.25f, 64.5f}}},
        StampCase{"uprightLine", 9, 40.5f, 100.5f, Whole, false, false, {{40.5f, 20.5f}}},
        StampCase{"translucentRevealedLine", 10, 80.4f, 70.2f, Whole, true, true, {{50.6f, 58.9f}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell::test
