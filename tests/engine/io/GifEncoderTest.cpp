#include "engine/io/GifEncoder.h"

#include "tests/support/GifFrames.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

const std::vector<Rgb8> Colours{{255, 255, 255}, {200, 30, 40}, {20, 90, 220}};
constexpr int W = 6, H = 4;

// A frame of white with `index` over the columns [x0, x1) of the rows [y0, y1) (rows from the top).
std::vector<std::uint8_t> Frame(std::uint8_t index, int x0, int x1, int y0, int y1) {
    std::vector<std::uint8_t> pixels(W * H, 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            pixels[static_cast<std::size_t>(y * W + x)] = index;
    return pixels;
}

Rgb8 At(const test::DecodedGif::Frame& frame, int x, int yFromTop) {
    const Rgba8 p = frame.picture.GetPixel(x, H - 1 - yFromTop);
    return {p.r, p.g, p.b};
}

TEST(GifEncoderTest, EachFrameDecodesAsItWasGivenAndStoresOnlyWhatChanged) {
    GifEncoder gif(W, H, Colours);
    const std::vector<std::vector<std::uint8_t>> frames{Frame(0, 0, 0, 0, 0), Frame(1, 1, 3, 1, 2),
                                                        Frame(1, 1, 3, 1, 2), Frame(2, 2, 5, 1, 4)};
    for (const auto& frame : frames)
        gif.AddFrame(frame, 10);
    gif.LengthenLastFrame(90);
    const test::DecodedGif decoded = test::DecodeGif(gif.Finish());

    EXPECT_EQ(decoded.width, W);
    EXPECT_EQ(decoded.height, H);
    EXPECT_TRUE(decoded.loops);
    // The repeated frame only made the one before it last longer.
    ASSERT_EQ(decoded.frames.size(), 3u);
    EXPECT_EQ(decoded.frames[0].centiseconds, 10);
    EXPECT_EQ(decoded.frames[1].centiseconds, 20);
    EXPECT_EQ(decoded.frames[2].centiseconds, 100);
    EXPECT_EQ(decoded.Centiseconds(), 130);
    EXPECT_EQ(decoded.frames[0].rect, (RectInt{0, 0, W, H}));
    EXPECT_FALSE(decoded.frames[0].transparent);
    EXPECT_EQ(decoded.frames[1].rect, (RectInt{1, 1, 2, 1}));
    // The last frame's rectangle covers only what it changed (the red's first pixel went back to
    // white); what it kept shows through.
    EXPECT_EQ(decoded.frames[2].rect, (RectInt{1, 1, 4, 3}));
    EXPECT_TRUE(decoded.frames[2].transparent);
    const std::size_t shown[] = {0, 1, 3};
    for (std::size_t f = 0; f < decoded.frames.size(); ++f)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                EXPECT_EQ(At(decoded.frames[f], x, y),
                          Colours[frames[shown[f]][static_cast<std::size_t>(y * W + x)]])
                    << "frame " << f << " at " << x << "," << y;
}

TEST(GifEncoderTest, WrongInputIsRefused) {
    EXPECT_THROW(GifEncoder(0, 4, Colours), std::invalid_argument);
    EXPECT_THROW(GifEncoder(4, 4, {}), std::invalid_argument);
    EXPECT_THROW(GifEncoder(4, 4, std::vector<Rgb8>(256)), std::invalid_argument);
    GifEncoder gif(W, H, Colours);
    EXPECT_THROW(gif.Finish(), std::logic_error);
    EXPECT_THROW(gif.AddFrame(std::vector<std::uint8_t>(W * H - 1), 10), std::invalid_argument);
    EXPECT_THROW(gif.AddFrame(Frame(3, 0, 1, 0, 1), 10), std::invalid_argument);
}

TEST(PaletteTest, FewColoursComeBackExactlyAndManyAreCutToTheirNumber) {
    const std::vector<Rgb8> few{{1, 2, 3}, {200, 100, 0}, {1, 2, 3}};
    EXPECT_EQ(MedianCutPalette(few, 255), (std::vector<Rgb8>{{1, 2, 3}, {200, 100, 0}}));

    // A smooth ramp of 4096 colours into 16: every colour lands near an entry.
    std::vector<Rgb8> ramp;
    for (int r = 0; r < 16; ++r)
        for (int g = 0; g < 16; ++g)
            for (int b = 0; b < 16; ++b)
                ramp.push_back({static_cast<std::uint8_t>(r * 17), static_cast<std::uint8_t>(g * 17),
                                static_cast<std::uint8_t>(b * 17)});
    const std::vector<Rgb8> palette = MedianCutPalette(ramp, 16);
    ASSERT_EQ(palette.size(), 16u);
    PaletteMatcher matcher(palette);
    int worst = 0;
    for (const Rgb8 c : ramp) {
        const Rgb8 p = palette[matcher.Nearest(c)];
        worst = std::max({worst, std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)});
    }
    // 16 boxes over a cube 255 wide are 128 wide on one side at most: half of that, and a cell.
    EXPECT_LE(worst, 64 + 4);
    // A colour that makes a hundredth of the pixels keeps an entry of its own among many others.
    std::vector<Rgb8> mostlyGrey(ramp);
    mostlyGrey.insert(mostlyGrey.end(), 41, Rgb8{250, 10, 10});
    const std::vector<Rgb8> withRed = MedianCutPalette(mostlyGrey, 255);
    PaletteMatcher redMatcher(withRed);
    const Rgb8 red = withRed[redMatcher.Nearest({250, 10, 10})];
    EXPECT_LE(std::abs(red.r - 250) + std::abs(red.g - 10) + std::abs(red.b - 10), 12);
}

} // namespace
} // namespace engine
