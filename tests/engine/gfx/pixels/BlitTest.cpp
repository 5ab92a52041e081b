/*
 * Runs random drawing passes through Graphics::Blit and through Graphics::BlitWholeLayer on equal
 * layers and requires the same pixels from both, in place and from another texture. The fixture
 * registers the kernels as shaders, RandomMaterial picks one and fills in its properties, and
 * Pixels reads a layer back for comparing. Further tests count the tiles a small stamp copies and
 * marks dirty, and check which arguments are refused. The random engines have fixed seeds, and the
 * failure messages name the round and the pass.
 */
#include "DiscStampKernel.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/gfx/TileReader.h"
#include "tests/engine/io/TestImages.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace engine {
namespace {

using test::DiscStampKernel;
using test::NoiseImage;

// Swaps red and blue and inverts green on every pixel: a pass whose region is the whole layer.
class SwizzleKernel final : public ShaderKernel {
public:
    RectInt ChangedRegion(const Material&, int width, int height) const override {
        return {0, 0, width, height};
    }
    void Run(const Material&, const TextureBase& source, RenderTexture& destination,
             RectInt region) const override {
        const TileReader in(source);
        // Row(part.x, y) and tile.Row(y) both start at the left edge of this tile's part, so index
        // i means the same pixel in each.
        destination.ForEachTileInRect(region, [&](TileView& tile) {
            const RectInt part = tile.Rect();
            for (int y = part.y; y < part.yMax(); ++y) {
                const std::uint32_t* from = in.Row(part.x, y);
                std::uint32_t* to = tile.Row(y);
                // Alpha and green stay in place and the exclusive-or inverts green only:
                // 0x11223344 becomes 0x1100CC00, then 0x44 moves up and 0x22 moves down, giving
                // 0x1144CC22.
                for (int i = 0; i < part.width; ++i)
                    to[i] = ((from[i] & 0xFF00FF00u) ^ 0x0000FF00u) | (from[i] & 0xFF) << 16 |
                            (from[i] >> 16 & 0xFF);
            }
        });
    }
};

// Inside "_Rect" (x, y, width, height) every pixel takes the old value of its left neighbour (the
// edge clamped), so an in-place pass that reads pixels it has already written, or that cannot read
// outside its region, shows.
class SmearKernel final : public ShaderKernel {
public:
    // The size is ignored, so the rectangle may reach past the layer. The casts drop fractions
    // towards zero, which changes nothing here because RandomMaterial floors the values first.
    RectInt ChangedRegion(const Material& material, int, int) const override {
        const Vector4 r = material.GetVector("_Rect");
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z), static_cast<int>(r.w)};
    }
    void Run(const Material& material, const TextureBase& source, RenderTexture& destination,
             RectInt region) const override {
        // The region passed in may be larger than the smear, as in a whole-layer pass, so the
        // smear's own rectangle is worked out again. Zeros do for the size because ChangedRegion
        // does not use it.
        const RectInt smeared = ChangedRegion(material, 0, 0);
        const TileReader in(source);
        destination.ForEachTileInRect(region, [&](TileView& tile) {
            const RectInt part = tile.Rect();
            for (int y = part.y; y < part.yMax(); ++y)
                for (int x = part.x; x < part.xMax(); ++x) {
                    // Cutting a one-pixel rectangle with the smear gives it back unchanged only
                    // when the pixel lies inside. With a smear starting at x = 10, pixel 10 takes
                    // the old value of pixel 9, which is outside the smear, and pixel 9 is copied
                    // as it is.
                    const bool inside = RectInt::Intersect(smeared, {x, y, 1, 1}) == RectInt{x, y, 1, 1};
                    tile.Row(y)[x - part.x] = in.At(inside ? x - 1 : x, y);
                }
        });
    }
};

class BlitTest : public testing::Test {
protected:
    // A random pass for a layer of the given size: a disc stamp (often partly or wholly off the
    // layer), a smear of a random rectangle, or a whole-layer swizzle.
    Material RandomMaterial(std::mt19937& random, int width, int height, std::string& description) {
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        // Of the six equally likely numbers, 0 is a swizzle, 1 a smear and the other four a disc,
        // so about two passes in three are discs.
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
            description = "swizzle";
            return Material(swizzle);
        case 1: {
            Material material(smear);
            // Values in braces are evaluated from left to right, so the draws are taken in a fixed
            // order and a seed gives the same rectangle again. As arguments of an ordinary call
            // their order would be open. The corner may lie up to 40 pixels before the layer, with
            // sides of at least 1.
            const Vector4 rect{std::floor(real(-40, static_cast<float>(width))),
                               std::floor(real(-40, static_cast<float>(height))), std::floor(real(1, 150)),
                               std::floor(real(1, 150))};
            material.SetVector("_Rect", rect);
            description = "smear " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                          std::to_string(rect.z) + "x" + std::to_string(rect.w);
            return material;
        }
        default: {
            const bool perPixel = random() % 2 == 0;
            Material material(perPixel ? perPixelDisc : disc);
            // The centre may lie up to 60 pixels outside the layer and the radius goes up to 90,
            // so a disc can miss the layer, cut its edge or cover a small one entirely.
            const Vector4 centre{real(-60, static_cast<float>(width) + 60),
                                 real(-60, static_cast<float>(height) + 60), 0, 0};
            const float radius = real(0, 90);
            material.SetVector(DiscStampKernel::CenterProperty, centre);
            material.SetFloat(DiscStampKernel::RadiusProperty, radius);
            material.SetVector(DiscStampKernel::ColorProperty,
                               {real(0, 1), real(0, 1), real(0, 1), real(0, 1)});
            description = std::string(perPixel ? "per-pixel " : "") + "disc at " + std::to_string(centre.x) +
                          "," + std::to_string(centre.y) + " radius " + std::to_string(radius);
            return material;
        }
        }
    }

    // Returns the image by value, so it stays valid after the object from ReadPixels is gone and
    // does not follow later blits.
    static Image Pixels(const TextureBase& texture) { return Graphics::ReadPixels(texture)->Pixels(); }

    // Must stay above the shaders: members are initialised in the order they are declared, and the
    // shaders' initialisers call Register on it.
    ShaderRegistry registry;
    std::shared_ptr<const Shader> disc = registry.Register("Test/Disc", std::make_shared<DiscStampKernel>());
    std::shared_ptr<const Shader> perPixelDisc =
        registry.Register("Test/PerPixelDisc", std::make_shared<DiscStampKernel>(true));
    std::shared_ptr<const Shader> swizzle =
        registry.Register("Test/Swizzle", std::make_shared<SwizzleKernel>());
    std::shared_ptr<const Shader> smear = registry.Register("Test/Smear", std::make_shared<SmearKernel>());
    RenderTexturePool pool;
};

TEST_F(BlitTest, InPlaceBlitEqualsWholeLayerPassAndLeavesSnapshotsAlone) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 30; ++round) {
        // Sizes start at 1, so layers smaller than one 64-pixel tile and layers with partial tiles
        // at their edges both come up.
        const int width = std::uniform_int_distribution<int>(1, 300)(random);
        const int height = std::uniform_int_distribution<int>(1, 220)(random);
        const Image start = NoiseImage(width, height, static_cast<std::uint32_t>(random()));
        RenderTexture fast(start), reference(start);
        std::vector<std::pair<std::shared_ptr<RenderTexture>, Image>> snapshots;
        for (int step = 0; step < 8; ++step) {
            // Taken before the blit, in about one step of three. The clone is kept together with a
            // separate copy of the pixels it should go on showing.
            if (random() % 3 == 0)
                snapshots.emplace_back(fast.Clone(), Pixels(fast));
            std::string description;
            const Material material = RandomMaterial(random, width, height, description);
            // Both layers go through the same passes, each working on the result of the one
            // before. The check after every step stops at the first difference, so the message
            // names the pass that caused it.
            Graphics::Blit(fast, fast, material);
            Graphics::BlitWholeLayer(reference, reference, material, pool);
            ASSERT_EQ(Pixels(fast), Pixels(reference)) << "round " << round << " step " << step << " ("
                                                       << width << "x" << height << "): " << description;
        }
        // Checked only after all the steps, so a later blit that wrote into tiles still shared
        // with a snapshot shows here.
        for (const auto& [snapshot, pixels] : snapshots)
            EXPECT_EQ(Pixels(*snapshot), pixels) << "round " << round;
    }
}

TEST_F(BlitTest, BlitFromAnotherTextureEqualsWholeLayerPassAndKeepsTheSource) {
    std::mt19937 random(77);
    for (int round = 0; round < 30; ++round) {
        const int width = std::uniform_int_distribution<int>(1, 260)(random);
        const int height = std::uniform_int_distribution<int>(1, 200)(random);
        const Image sourcePixels = NoiseImage(width, height, static_cast<std::uint32_t>(random()));
        // The destination has noise of its own, so a pixel that one blit writes and the other
        // leaves alone differs between the two results.
        const Image destinationPixels = NoiseImage(width, height, static_cast<std::uint32_t>(random()));
        std::shared_ptr<TextureBase> source;
        // Even rounds read from a Texture and odd ones from a RenderTexture, so both kinds of
        // source are covered.
        if (round % 2 == 0)
            source = std::make_shared<Texture>(sourcePixels);
        else
            source = std::make_shared<RenderTexture>(sourcePixels);
        RenderTexture fast(destinationPixels), reference(destinationPixels);
        std::string description;
        const Material material = RandomMaterial(random, width, height, description);
        Graphics::Blit(*source, fast, material);
        Graphics::BlitWholeLayer(*source, reference, material, pool);
        ASSERT_EQ(Pixels(fast), Pixels(reference)) << "round " << round << ": " << description;
        EXPECT_EQ(Pixels(*source), sourcePixels) << "round " << round;
    }
}

TEST_F(BlitTest, InPlaceStampCopiesAndMarksOnlyTheTilesItTouches) {
    for (const auto& shader : {disc, perPixelDisc}) {
        SCOPED_TRACE(shader->Name());
        RenderTexture layer(NoiseImage(640, 640, 5));
        const auto snapshot = layer.Clone();
        // Discards the region a new texture reports for itself, which would otherwise hide the
        // stamp's own.
        layer.TakeDirtyRegions();
        Material material(shader);
        // A 20-pixel disc inside the single tile (64..128, 64..128).
        material.SetVector(DiscStampKernel::CenterProperty, {96, 96, 0, 0});
        material.SetFloat(DiscStampKernel::RadiusProperty, 10);
        material.SetVector(DiscStampKernel::ColorProperty, {1, 0, 0, 1});

        Graphics::Blit(layer, layer, material);

        // The clone shares its tiles with the layer until one is written. The stamp gives the
        // layer its own copy of one tile and leaves the snapshot sole holder of the old one, so
        // each has exactly one tile to itself.
        EXPECT_EQ(layer.UniqueBytes(), sizeof(TilePixels));
        EXPECT_EQ(snapshot->UniqueBytes(), sizeof(TilePixels));
        const std::vector<RectInt> dirty = layer.TakeDirtyRegions();
        ASSERT_EQ(dirty.size(), 1u);
        // A region equal to its own intersection with the tile lies wholly inside it. The kernel
        // reports 85 to 107 on both axes, within 64 to 128.
        EXPECT_EQ(RectInt::Intersect(dirty[0], {64, 64, 64, 64}), dirty[0]);
        EXPECT_EQ(layer.GetPixel(96, 96), (Rgba8{255, 0, 0, 255}));
    }
}

TEST_F(BlitTest, RefusesShadersWithoutAPassAndMismatchedSizes) {
    // Registered with no kernel, so there is nothing for a blit to run.
    const Material display(registry.Register("Test/Display", nullptr));
    RenderTexture layer(32, 32), other(32, 16);
    EXPECT_THROW(Graphics::Blit(layer, layer, display), std::invalid_argument);
    EXPECT_THROW(Graphics::BlitWholeLayer(layer, layer, display, pool), std::invalid_argument);
    // Swizzle never looks at the sizes itself, so the refusal has to come from the blit functions.
    // The two layers differ in height only.
    EXPECT_THROW(Graphics::Blit(other, layer, Material(swizzle)), std::invalid_argument);
    EXPECT_THROW(Graphics::BlitWholeLayer(other, layer, Material(swizzle), pool), std::invalid_argument);
}

} // namespace
} // namespace engine
