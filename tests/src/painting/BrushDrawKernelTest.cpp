/*
 * Paints with the brush kernel on a small layer and checks the pixels: size, clipping to a part,
 * blending, rotation, joined lines and revealed textures. The fixture fills a material with a
 * plain red stamp in the middle, and a test overrides a few properties, draws the layer onto
 * itself and compares it with an untouched copy. Other tests ask the kernel which region it will
 * change, and the last group checks that limiting the pass to that region gives the same pixels as
 * a pass over the whole layer.
 */
#include "painting/BrushDrawKernel.h"

#include "engine/gfx/Graphics.h"
#include "engine/gfx/ShaderRegistry.h"
#include "painting/PaintingShaders.h"
#include "tests/src/painting/BrushTextures.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tintwell {
namespace {

using engine::Rgba8;

constexpr int Side = 128;
constexpr Rgba8 Grey{100, 100, 100, 255};

// The shaders must be registered before the fixture's material looks its shader up by name.
engine::ShaderRegistry PaintingRegistry() {
    engine::ShaderRegistry registry;
    PaintingShaders::Register(registry);
    return registry;
}

class BrushDrawKernelTest : public ::testing::Test {
protected:
    BrushDrawKernelTest() {
        // Grey, with an alpha that varies like a sheet's parts do.
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                layer.SetPixel(x, y,
                               {Grey.r, Grey.g, Grey.b, static_cast<std::uint8_t>(x < 8 ? 0 : 255 - y)});
        // The reference that Unchanged compares with, and the state that tests copy back before a
        // second draw.
        original.CopyFrom(layer);
        material.SetInt("_Should_Reveal_Texture", 0);
        material.SetInt("_Should_Connect_Points", 0);
        material.SetTexture("_Brush", test::HardDiscBrush());
        material.SetFloat("_Strength", 1);
        material.SetFloat("_Size", 0.25f); // 32 pixels across
        material.SetFloat("_BrushRotation", 0);
        material.SetVector("_Color", {1, 0, 0, 1});
        SetPart(0, 0, Side, Side);
        StampAt(64, 64);
    }

    // The pivot is the centre of the part in pixels, not its corner: a part at (32, 32) of 32 by
    // 32 gets the pivot (48, 48).
    void SetPart(float x, float y, float width, float height) {
        material.SetVector("_Sprite_Rectangle_Pivot", {x + width * 0.5f, y + height * 0.5f, 0, 0});
        material.SetFloat("_Sprite_Rectangle_Width", width);
        material.SetFloat("_Sprite_Rectangle_Height", height);
    }
    // Unlike the part's rectangle, points are fractions of the layer, so pixel 64 of 128 becomes
    // 0.5.
    void StampAt(float x, float y) { material.SetVector("_CurrentPoint", {x / Side, y / Side, 0, 0}); }
    // Sets just the start of the line; its end is the current point, which the constructor or
    // StampAt has set.
    void LineFrom(float x, float y) {
        material.SetInt("_Should_Connect_Points", 1);
        material.SetVector("_PreviousPoint", {x / Side, y / Side, 0, 0});
    }
    // Source and target are the same layer, so the pass has to cope with reading what it also
    // writes.
    void Draw() { engine::Graphics::Blit(layer, layer, material); }
    Rgba8 At(int x, int y) const { return layer.GetPixel(x, y); }
    bool Unchanged(int x, int y) const { return At(x, y) == original.GetPixel(x, y); }
    // Leaves alpha out, since it differs from pixel to pixel and painting must not change it.
    bool Red(int x, int y) const {
        const Rgba8 p = At(x, y);
        return p.r == 255 && p.g == 0 && p.b == 0;
    }

    // Must stay above material, whose initializer searches it.
    engine::ShaderRegistry registry = PaintingRegistry();
    engine::Material material{registry.Find(BrushDrawKernel::ShaderName)};
    engine::RenderTexture layer{Side, Side};
    engine::RenderTexture original{Side, Side};
};

// 0.25 of 128 pixels is a diameter of 32, so the radius is 16: offsets of 14 and 15 are painted
// and 17 is not. The diagonal offset (12, 12) is about 17 from the centre, which tells a disc from
// a square.
TEST_F(BrushDrawKernelTest, AStampIsSizedAsAFractionOfTheLayersHeight) {
    Draw();
    EXPECT_TRUE(Red(64 + 14, 64));
    EXPECT_TRUE(Red(64, 64 - 15));
    EXPECT_TRUE(Unchanged(64 + 17, 64));
    EXPECT_TRUE(Unchanged(64 + 12, 64 + 12));
}

TEST_F(BrushDrawKernelTest, PaintStaysInsideThePartsRectangleAndKeepsEveryAlpha) {
    material.SetFloat("_Size", 0.5f);
    SetPart(32, 32, 32, 32);
    Draw();
    EXPECT_TRUE(Red(50, 50));
    EXPECT_TRUE(Red(63, 63));
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // The far edges are exclusive: the part covers 32 to 63, so 63 is painted and 64 is
            // not, although the stamp reaches past it.
            const bool inPart = x >= 32 && x < 64 && y >= 32 && y < 64;
            if (!inPart) {
                ASSERT_TRUE(Unchanged(x, y)) << x << ", " << y;
            }
            ASSERT_EQ(At(x, y).a, original.GetPixel(x, y).a) << x << ", " << y;
        }
}

TEST_F(BrushDrawKernelTest, TheChangedRegionIsTheStampClippedToThePart) {
    const BrushDrawKernel& kernel = static_cast<const BrushDrawKernel&>(*material.Shader()->Kernel());
    const engine::RectInt whole = kernel.ChangedRegion(material, Side, Side);
    // The stamp itself spans x from 48 to 80, which the region must cover; up to 4 extra pixels of
    // width are tolerated.
    EXPECT_LE(whole.width, 36);
    EXPECT_GE(whole.width, 32);
    EXPECT_LE(whole.x, 48);
    EXPECT_GE(whole.xMax(), 80);
    // This strip lies wholly within the stamp's width, so the clipped region must match it
    // exactly, with no margin left over.
    SetPart(60, 0, 10, Side);
    const engine::RectInt clipped = kernel.ChangedRegion(material, Side, Side);
    EXPECT_EQ(clipped.x, 60);
    EXPECT_EQ(clipped.width, 10);
}

TEST_F(BrushDrawKernelTest, StrengthAndTheColoursAlphaBlendTowardsTheColour) {
    // Strength and colour alpha multiply, so both pairs blend by 0.5: red goes to 100 + 155 * 0.5
    // = 177.5 and green to 50. The layer is restored first, or the second pair would blend on top
    // of the first.
    for (const auto& [strength, alpha] : {std::pair{0.5f, 1.0f}, std::pair{1.0f, 0.5f}}) {
        layer.CopyFrom(original);
        material.SetFloat("_Strength", strength);
        material.SetVector("_Color", {1, 0, 0, alpha});
        Draw();
        const Rgba8 p = At(64, 64);
        EXPECT_NEAR(p.r, 178, 1);
        EXPECT_NEAR(p.g, 50, 1);
        EXPECT_EQ(p.a, original.GetPixel(64, 64).a);
    }
}

TEST_F(BrushDrawKernelTest, ARotationTurnsTheStampCounterClockwiseInDegrees) {
    material.SetTexture("_Brush", test::RightHalfBrush());
    Draw();
    EXPECT_TRUE(Red(64 + 8, 64));
    EXPECT_TRUE(Unchanged(64 - 8, 64));
    layer.CopyFrom(original);
    // A quarter turn moves the painted half from +x to +y. The last check, at (72, 60), lies in
    // the half that was painted before the turn and must now be clear.
    material.SetFloat("_BrushRotation", 90);
    Draw();
    EXPECT_TRUE(Red(64, 64 + 8));
    EXPECT_TRUE(Unchanged(64, 64 - 8));
    EXPECT_TRUE(Unchanged(64 + 8, 64 - 4));
}

TEST_F(BrushDrawKernelTest, AStampFarLargerThanThePartFillsItsWholeRectangle) {
    material.SetFloat("_Size", 6); // 768 pixels across: read from a scaled mask
    SetPart(16, 80, 40, 30);
    StampAt(30, 90);
    Draw();
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const bool inPart = x >= 16 && x < 56 && y >= 80 && y < 110;
            ASSERT_TRUE(inPart ? Red(x, y) : Unchanged(x, y)) << x << ", " << y;
        }
}

TEST_F(BrushDrawKernelTest, JoinedPointsPaintARoundLineBetweenThem) {
    material.SetFloat("_Size", 0.125f); // radius 8
    material.SetFloat("_Crispness", 1);
    // With radius 8 the line's round ends reach from 24 to 104, so 28 and 100 are painted while 22
    // and 106 are not. Across the line, 6 is inside and 9 outside.
    LineFrom(32, 64);
    StampAt(96, 64);
    Draw();
    for (int x : {28, 40, 64, 90, 100})
        EXPECT_TRUE(Red(x, 64)) << x;
    EXPECT_TRUE(Red(64, 64 + 6));
    EXPECT_TRUE(Unchanged(64, 64 + 9));
    EXPECT_TRUE(Unchanged(22, 64));
    EXPECT_TRUE(Unchanged(106, 64));
}

TEST_F(BrushDrawKernelTest, JoinedPointsAtOnePlaceDrawADotWithTheEdgeOfTheCrispness) {
    material.SetFloat("_Size", 0.25f); // radius 16
    // Start and end coincide with the point set in the constructor, so the line has no length or
    // direction and must still give a round dot.
    LineFrom(64, 64);
    material.SetFloat("_Crispness", 1);
    Draw();
    EXPECT_TRUE(Red(64 + 12, 64));
    layer.CopyFrom(original);
    material.SetFloat("_Crispness", 0);
    Draw();
    EXPECT_GT(At(64, 64).r, 240);
    // At 12 of the 16 pixels of radius the soft dot must have faded clearly, yet still show some
    // red above the grey.
    EXPECT_LT(At(64 + 12, 64).r, 200) << "a soft edge fades from the centre";
    EXPECT_GT(At(64 + 12, 64).r, Grey.r);
}

TEST_F(BrushDrawKernelTest, ARevealingBrushPaintsTheRevealTextureRepeatedOverTheLayer) {
    material.SetInt("_Should_Reveal_Texture", 1);
    material.SetTexture("_Reveal_Texture", test::CoordinateTexture(16, 16));
    Draw();
    // The texture repeats from the layer's origin, not from the stamp: x = 70 reads column 70 % 16
    // = 6, giving red 48, and y = 57 reads row 9, giving green 72.
    for (const auto& [x, y] : {std::pair{64, 64}, std::pair{70, 57}, std::pair{55, 66}}) {
        const Rgba8 p = At(x, y);
        EXPECT_EQ(p.r, (x % 16) * 8) << x << ", " << y;
        EXPECT_EQ(p.g, (y % 16) * 8) << x << ", " << y;
        EXPECT_EQ(p.b, 200);
    }
}

TEST_F(BrushDrawKernelTest, ARunAfterTheMaterialWasSetAgainPaintsWhatItHoldsNow) {
    // The region is asked for with one reveal texture, which is then replaced and freed before the
    // run: the run must read the new one, never the one it was asked with.
    const BrushDrawKernel& kernel = static_cast<const BrushDrawKernel&>(*material.Shader()->Kernel());
    material.SetInt("_Should_Reveal_Texture", 1);
    material.SetTexture("_Reveal_Texture", test::CoordinateTexture(16, 16));
    const engine::RectInt region = kernel.ChangedRegion(material, Side, Side);
    material.SetTexture("_Reveal_Texture", test::CoordinateTexture(8, 8));
    kernel.Run(material, layer, layer, region);
    // Points where the two textures' repeats differ.
    for (const auto& [x, y] : {std::pair{75, 60}, std::pair{58, 72}, std::pair{64, 76}}) {
        // At (75, 60) the replaced 16-pixel texture would give (88, 96) and the new 8-pixel one
        // gives (24, 32). At (64, 76) the red agrees and only the green tells them apart.
        const Rgba8 p = At(x, y);
        EXPECT_EQ(p.r, (x % 8) * 8) << x << ", " << y;
        EXPECT_EQ(p.g, (y % 8) * 8) << x << ", " << y;
    }
}

TEST_F(BrushDrawKernelTest, WithNothingToStampOrRevealNothingChanges) {
    // A material with no properties set has no brush to stamp with, and drawing with it must leave
    // the layer as it was.
    engine::Material bare(registry.Find(BrushDrawKernel::ShaderName));
    engine::Graphics::Blit(layer, layer, bare);
    material.SetInt("_Should_Reveal_Texture", 1); // no reveal texture was ever given
    Draw();
    for (int y = 0; y < Side; y += 3)
        for (int x = 0; x < Side; x += 3)
            ASSERT_TRUE(Unchanged(x, y));
}

// The region-limited pass must give exactly what a pass over the whole layer gives.
struct PassCase {
    const char* name;
    // Runs on top of the fixture's defaults, so a case sets just what differs from the plain
    // centred stamp.
    void (*configure)(engine::Material&);
};

class RegionEqualsWholeLayerTest : public BrushDrawKernelTest,
                                   public ::testing::WithParamInterface<PassCase> {};

TEST_P(RegionEqualsWholeLayerTest, SamePixels) {
    GetParam().configure(material);
    engine::RenderTexture whole(Side, Side);
    engine::RenderTexturePool pool;
    // Must come before Draw, which overwrites the layer that both passes read as their source. The
    // result goes to a separate texture for the comparison.
    engine::Graphics::BlitWholeLayer(layer, whole, material, pool);
    Draw();
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            ASSERT_EQ(At(x, y), whole.GetPixel(x, y)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionEqualsWholeLayerTest,
    ::testing::Values(PassCase{"stamp", [](engine::Material&) {}},
                      PassCase{"softStampAcrossATileCorner",
                               [](engine::Material& m) {
                                   m.SetTexture("_Brush", test::SoftDiscBrush(40));
                                   // Places the centre between whole pixels, so rounding in the
                                   // region's bounds could show at the soft edge.
                                   m.SetVector("_CurrentPoint", {63.3f / Side, 64.7f / Side, 0, 0});
                               }},
                      PassCase{"rotatedStamp",
                               [](engine::Material& m) {
                                   m.SetTexture("_Brush", test::RightHalfBrush());
                                   m.SetFloat("_BrushRotation", 33);
                               }},
                      PassCase{"rotatedHugeStamp",
                               [](engine::Material& m) {
                                   m.SetTexture("_Brush", test::SoftDiscBrush(40));
                                   m.SetFloat("_Size", 5);
                                   m.SetFloat("_BrushRotation", 10);
                               }},
                      PassCase{"stampOverTheLayersEdge",
                               [](engine::Material& m) {
                                   // The centre is near pixel (2.6, 126.7), so a stamp of radius
                                   // 16 hangs over two edges of the layer and its region must be
                                   // cut to the layer.
                                   m.SetVector("_CurrentPoint", {0.02f, 0.99f, 0, 0});
                               }},
                      PassCase{"line",
                               [](engine::Material& m) {
                                   m.SetInt("_Should_Connect_Points", 1);
                                   m.SetFloat("_Crispness", 0.8f);
                                   m.SetVector("_PreviousPoint", {0.1f, 0.2f, 0, 0});
                               }},
                      PassCase{"revealedLineInAPart",
                               [](engine::Material& m) {
                                   m.SetInt("_Should_Connect_Points", 1);
                                   m.SetInt("_Should_Reveal_Texture", 1);
                                   m.SetTexture("_Reveal_Texture", test::CoordinateTexture(16, 8));
                                   // The line starts near (115, 13), outside the part, which spans
                                   // x 60 to 100 and y 20 to 80, and ends inside it at (64, 64).
                                   // This combines clipping, joining and revealing in one pass.
                                   m.SetVector("_PreviousPoint", {0.9f, 0.1f, 0, 0});
                                   m.SetVector("_Sprite_Rectangle_Pivot", {80, 50, 0, 0});
                                   m.SetFloat("_Sprite_Rectangle_Width", 40);
                                   m.SetFloat("_Sprite_Rectangle_Height", 60);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell
