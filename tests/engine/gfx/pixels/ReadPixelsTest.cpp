/*
 * Checks that pixels come out of textures unchanged, whether read back whole, copied as a region
 * into a raw buffer or encoded to PNG. The sources are mostly noise images, in which a misplaced
 * pixel would show. Results are compared with the source image or with a second route to the same
 * pixels.
 */
#include "engine/gfx/Graphics.h"
#include "engine/io/CodecError.h"
#include "engine/io/PngCodec.h"
#include "tests/engine/io/TestImages.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::NoiseImage;

TEST(ReadPixelsTest, ReadsBackExactlyWhatARenderTextureHolds) {
    const Image start = NoiseImage(130, 70, 8);
    RenderTexture layer(start);
    layer.SetPixel(129, 69, {10, 20, 30, 40});
    layer.SetPixel(64, 0, {0, 0, 0, 0});
    Image expected = start;
    expected.SetPixel(129, 69, {10, 20, 30, 40});
    expected.SetPixel(64, 0, {0, 0, 0, 0});

    const std::shared_ptr<Texture> copy = Graphics::ReadPixels(layer);
    EXPECT_EQ(copy->Pixels(), expected);
    layer.Fill({1, 1, 1, 1});
    EXPECT_EQ(copy->Pixels(), expected);
}

TEST(ReadPixelsTest, ReadsTexturesAndEmptyLayers) {
    const Image sheet = NoiseImage(33, 65, 9);
    EXPECT_EQ(Graphics::ReadPixels(Texture(sheet))->Pixels(), sheet);
    EXPECT_EQ(Graphics::ReadPixels(RenderTexture(33, 65))->Pixels(), Image(33, 65));
    EXPECT_EQ(Graphics::ReadPixels(RenderTexture(0, 0))->Pixels(), Image(0, 0));
}

TEST(ReadPixelsTest, RegionsCopyIntoAWiderRowStride) {
    const Image start = NoiseImage(100, 100, 10);
    RenderTexture layer(start);
    const RectInt region{60, 50, 10, 20}; // crosses tile borders both ways
    // Counted in bytes, not pixels: ten pixels take 40 bytes, which leaves 24 bytes of padding per
    // row, filled with 0xAB beforehand.
    const std::size_t stride = 64;
    std::vector<std::uint8_t> out(stride * 20, 0xAB);
    layer.CopyRegion(region, out.data(), stride);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p =
                out.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
            EXPECT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), start.GetPixel(60 + x, 50 + y));
        }
        // Byte 40 is the first one after the row's pixels; finding it changed would mean the copy
        // ran into the padding.
        EXPECT_EQ(out[static_cast<std::size_t>(y) * stride + 40], 0xAB);
    }
    // Columns 95 to 104 would pass the width of 100, and the region is refused rather than
    // clipped.
    EXPECT_THROW(layer.CopyRegion({95, 0, 10, 1}, out.data(), stride), std::out_of_range);
}

TEST(ReadPixelsTest, ThePngOfATextureReadRowByRowIsThePngOfItsReadBack) {
    RenderTexture layer(NoiseImage(150, 90, 11)); // tiles cut short at both edges
    layer.SetPixel(149, 89, {1, 2, 3, 4});
    EXPECT_EQ(Graphics::EncodeToPng(layer), EncodePng(Graphics::ReadPixels(layer)->Pixels()));
    const Image sheet = NoiseImage(7, 3, 12);
    EXPECT_EQ(DecodePng(Graphics::EncodeToPng(Texture(sheet))), sheet);
    EXPECT_THROW(Graphics::EncodeToPng(RenderTexture(0, 0)), CodecError);
}

TEST(ReadPixelsTest, ARowSourceThatFailsEndsTheEncodeWithItsOwnError) {
    // Rows 5 to 9 are served and rows 0 to 4 throw, so an encoder that asks for every row meets
    // the error whichever end it starts from.
    const auto failing = [](int y, std::uint8_t* buffer) -> const std::uint8_t* {
        if (y < 5)
            throw std::runtime_error("row unreadable");
        return buffer;
    };
    EXPECT_THROW(
        {
            try {
                EncodePng(4, 10, failing);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "row unreadable");
                // Rethrown so that EXPECT_THROW still sees the exception; the inner catch is
                // needed because that macro checks the type but not the message.
                throw;
            }
        },
        std::runtime_error);
}

} // namespace
} // namespace engine
