/*
 * Tests PNG decoding against files built by hand, so the decoder is not judged by its own encoder
 * alone. Describe makes the samples for a format, BuildPng turns them into bytes, and
 * ExpectedPixel works out from the same samples what each decoded pixel must be. The damage cases
 * start from one small valid file or from loose chunks, and each must end in a CodecError. The
 * remaining tests cover exact round trips, size limits, foreign formats and calls from several
 * threads.
 */
#include "engine/io/PngCodec.h"

#include "PngBuilder.h"
#include "TestImages.h"
#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace engine {
namespace {

using test::BuildPng;
using test::PngDescription;
using ::testing::HasSubstr;

// One row of the format table, with colour type and bit depth in PNG's own numbering. The name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
struct FormatCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    bool transparency;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name;
}

class PngFormatTest : public ::testing::TestWithParam<FormatCase> {};

// 9 x 7 is large enough for every Adam7 pass to hold pixels.
constexpr std::uint32_t formatWidth = 9;
constexpr std::uint32_t formatHeight = 7;

// Fills a picture with a fixed pattern, so a failure repeats on every run. The width of 9 leaves
// the last byte of each row partly filled at depths below 8: nine 1-bit samples take two bytes.
PngDescription Describe(const FormatCase& format) {
    PngDescription png{
        formatWidth, formatHeight, format.colorType, format.bitDepth, format.interlaced, {}, {}, {}};
    const int channels = test::ChannelCount(format.colorType);
    const std::uint32_t levels = 1u << format.bitDepth;
    // Depth 1 gives 2 entries, depth 2 gives 4, and larger depths stop at 6. The indices below are
    // taken modulo this size, so none points past the palette.
    const std::uint32_t paletteSize = std::min<std::uint32_t>(levels, 6);
    for (std::uint32_t y = 0; y < formatHeight; ++y) {
        for (std::uint32_t x = 0; x < formatWidth; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Column, row and channel have different factors, so mixing them up changes the
                // values. At depth 8, x 1, y 0, channel 0 gives 37 * 977 = 36149, and modulo 256
                // that is 53.
                const std::uint32_t value = format.colorType == 3
                                                ? (x + 2 * y) % paletteSize
                                                : ((x * 37 + y * 101 + c * 53) * 977) % levels;
                png.samples.push_back(static_cast<std::uint16_t>(value));
            }
        }
    }
    if (format.colorType == 3) {
        for (std::uint32_t i = 0; i < paletteSize; ++i) {
            // The last entry, i = 5, is 200, 105, 88, so no component leaves the byte range.
            png.palette.push_back({static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 30),
                                   static_cast<std::uint8_t>(i * 17 + 3)});
        }
        if (format.transparency) {
            // Shorter than the six-entry palettes it is used with, so the entries from 3 on have
            // no alpha of their own.
            png.transparency = {0, 128, 60};
        }
    } else if (format.transparency) {
        // The first pixel's colour becomes the transparent one, so at least one pixel has to
        // decode with alpha 0.
        png.transparency.assign(png.samples.begin(), png.samples.begin() + channels);
    }
    return png;
}

// What the PNG standard says pixel (x, y), counted from the top, means in RGBA8.
Rgba8 ExpectedPixel(const PngDescription& png, std::uint32_t x, std::uint32_t y) {
    const int channels = test::ChannelCount(png.colorType);
    const std::uint16_t* s = &png.samples[(static_cast<std::size_t>(y) * png.width + x) * channels];
    const std::uint32_t maxValue = (1u << png.bitDepth) - 1;
    auto scale = [maxValue](std::uint32_t v) {
        // Rounds to the nearest value. At depth 4, 7 gives (1785 + 7) / 15 = 119; at depth 8 the
        // value is unchanged. At depth 16, 129 gives 1, where dropping the low byte would give 0.
        return static_cast<std::uint8_t>((v * 255 + maxValue / 2) / maxValue);
    };
    auto transparent = [&] {
        // Compares the samples before scaling, since two 16-bit greys may scale to the same byte
        // while just one of them is the transparent value. It holds for types 0 and 2, where
        // transparency has one value per channel.
        return !png.transparency.empty() && std::equal(s, s + channels, png.transparency.begin());
    };
    switch (png.colorType) {
    case 0:
        return {scale(s[0]), scale(s[0]), scale(s[0]), static_cast<std::uint8_t>(transparent() ? 0 : 255)};
    case 2:
        return {scale(s[0]), scale(s[1]), scale(s[2]), static_cast<std::uint8_t>(transparent() ? 0 : 255)};
    case 3: {
        const auto& entry = png.palette[s[0]];
        // Palette entries past the end of tRNS are opaque: with three alphas, index 3 gets 255.
        const std::uint16_t alpha = s[0] < png.transparency.size() ? png.transparency[s[0]] : 255;
        return {entry[0], entry[1], entry[2], static_cast<std::uint8_t>(alpha)};
    }
    case 4:
        return {scale(s[0]), scale(s[0]), scale(s[0]), scale(s[1])};
    default:
        return {scale(s[0]), scale(s[1]), scale(s[2]), scale(s[3])};
    }
}

TEST_P(PngFormatTest, DecodesToRgba8WithTheBottomRowFirst) {
    const PngDescription png = Describe(GetParam());
    const Image image = DecodePng(BuildPng(png));

    ASSERT_EQ(image.Width(), static_cast<int>(formatWidth));
    ASSERT_EQ(image.Height(), static_cast<int>(formatHeight));
    for (std::uint32_t y = 0; y < formatHeight; ++y) {
        for (std::uint32_t x = 0; x < formatWidth; ++x) {
            const Rgba8 expected = ExpectedPixel(png, x, y);
            // The description counts rows from the top and the image from the bottom, so row 0 is
            // compared with image row 6.
            const Rgba8 actual = image.GetPixel(static_cast<int>(x), static_cast<int>(formatHeight - 1 - y));
            // The unary plus prints the channels as numbers; as bytes they would come out as
            // characters.
            ASSERT_EQ(actual, expected) << "at x " << x << ", row " << y << " from the top: got " << +actual.r
                                        << "," << +actual.g << "," << +actual.b << "," << +actual.a;
        }
    }
}

// After the name come colour type, bit depth, interlaced and transparency. The interlaced cases
// below depth 8 also test short padded rows: the second pass has a single pixel per row here.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngFormatTest,
    ::testing::Values(
        FormatCase{"Grey1", 0, 1, false, false}, FormatCase{"Grey1Interlaced", 0, 1, true, false},
        FormatCase{"Grey2", 0, 2, false, false}, FormatCase{"Grey4", 0, 4, false, false},
        FormatCase{"Grey8", 0, 8, false, false}, FormatCase{"Grey8Transparent", 0, 8, false, true},
        FormatCase{"Grey16", 0, 16, false, false}, FormatCase{"Grey16Transparent", 0, 16, false, true},
        FormatCase{"GreyAlpha8", 4, 8, false, false}, FormatCase{"GreyAlpha16", 4, 16, false, false},
        FormatCase{"Rgb8", 2, 8, false, false}, FormatCase{"Rgb8Transparent", 2, 8, false, true},
        FormatCase{"Rgb16Interlaced", 2, 16, true, false}, FormatCase{"Palette1", 3, 1, false, false},
        FormatCase{"Palette2", 3, 2, false, false}, FormatCase{"Palette4Transparent", 3, 4, false, true},
        FormatCase{"Palette4Interlaced", 3, 4, true, true}, FormatCase{"Palette8", 3, 8, false, true},
        FormatCase{"Rgba8", 6, 8, false, false}, FormatCase{"Rgba8Interlaced", 6, 8, true, false},
        FormatCase{"Rgba16Interlaced", 6, 16, true, false}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// PNG is lossless, so the whole image must come back equal. The sizes include a single pixel and
// odd widths.
TEST(PngCodecTest, RoundTripIsExactAndWritesRgba8) {
    for (auto [width, height] : {std::pair{1, 1}, {3, 2}, {17, 5}, {256, 255}}) {
        const Image original = test::NoiseImage(width, height, static_cast<std::uint32_t>(width * height));
        const std::vector<std::uint8_t> png = EncodePng(original);

        // IHDR: width, height, then bit depth 8, colour type 6 (RGBA), no interlace.
        ASSERT_GT(png.size(), 29u);
        // The IHDR data starts at 16, after 8 bytes of signature and 8 of length and type. Two
        // 4-byte sizes follow, which puts the bit depth at 24 and the interlace flag at 28.
        EXPECT_EQ(png[24], 8);
        EXPECT_EQ(png[25], 6);
        EXPECT_EQ(png[28], 0);
        EXPECT_EQ(DecodePng(png), original) << width << "x" << height;
    }
}

// One side of 0 is enough to make the image empty, and PNG does not allow a size of 0.
TEST(PngCodecTest, EncodeRefusesAnEmptyImage) {
    EXPECT_THROW(EncodePng(Image(0, 4)), CodecError);
}

std::vector<std::uint8_t> SmallRgbaPng() {
    return BuildPng(Describe({"Rgba8", 6, 8, false, false}));
}

// Holds a function and not the bytes, so a file is built when its test runs and not while the
// suite is registered.
struct DamageCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
};

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class PngDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PngDamageTest, IsRefusedWithACodecError) {
    const std::vector<std::uint8_t> bytes = GetParam().make();
    EXPECT_THROW(DecodePng(bytes), CodecError);
}

// Without the min, a keep beyond the end would make resize pad the file with zeros.
std::vector<std::uint8_t> Truncated(std::size_t keep) {
    std::vector<std::uint8_t> png = SmallRgbaPng();
    png.resize(std::min(keep, png.size()));
    return png;
}

// drop must not exceed the file size, or the subtraction wraps around. Dropping 12 removes exactly
// the IEND chunk: length, type and CRC of 4 bytes each.
std::vector<std::uint8_t> TruncatedBy(std::size_t drop) {
    std::vector<std::uint8_t> png = SmallRgbaPng();
    png.resize(png.size() - drop);
    return png;
}

// XOR with a value other than 0 is sure to change the byte. The chunk's CRC stays as it was, so it
// no longer matches. The offset must lie inside the file.
std::vector<std::uint8_t> Flipped(std::size_t offset) {
    std::vector<std::uint8_t> png = SmallRgbaPng();
    png[offset] ^= 0x5A;
    return png;
}

// Joins the chunks as given after the signature; order and completeness are up to the caller.
std::vector<std::uint8_t> Assembled(std::initializer_list<std::vector<std::uint8_t>> chunks) {
    std::vector<std::uint8_t> png = test::PngSignature();
    for (const auto& chunk : chunks) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

// Offsets in SmallRgbaPng: signature 0..7, IHDR chunk 8..32, IDAT chunk from 33 (its data from 41).
INSTANTIATE_TEST_SUITE_P(
    Damaged, PngDamageTest,
    ::testing::Values(
        DamageCase{"SignatureOnly", [] { return Truncated(8); }},
        DamageCase{"CutInsideHeader", [] { return Truncated(20); }},
        DamageCase{"CutInsidePixels", [] { return Truncated(SmallRgbaPng().size() / 2); }},
        DamageCase{"CutBeforeEnd", [] { return TruncatedBy(12); }},
        DamageCase{"LastByteMissing", [] { return TruncatedBy(1); }},
        DamageCase{"HeaderChecksumWrong", [] { return Flipped(17); }},
        DamageCase{"PixelChecksumWrong", [] { return Flipped(60); }},
        DamageCase{"PixelStreamGarbage",
                   [] {
                       // PngChunk computes a correct CRC over the garbage, so the refusal has to
                       // come from the zlib data.
                       const std::vector<std::uint8_t> garbage(200, 0xA7);
                       return Assembled({test::PngChunk("IHDR", test::IhdrData(9, 7, 8, 6, false)),
                                         test::PngChunk("IDAT", garbage), test::PngChunk("IEND", {})});
                   }},
        DamageCase{"TooFewRows",
                   [] {
                       PngDescription png = Describe({"Rgba8", 6, 8, false, false});
                       // BuildPng now writes the first three rows and ignores the other samples,
                       // giving 3 * 37 = 111 raw bytes where the header put in below calls for 7 *
                       // 37 = 259.
                       png.height = 3;
                       std::vector<std::uint8_t> bytes = BuildPng(png);
                       const std::vector<std::uint8_t> claimsMore =
                           test::PngChunk("IHDR", test::IhdrData(9, 7, 8, 6, false));
                       // An IHDR chunk is 25 bytes whatever its values, so the new one covers
                       // bytes 8..32 exactly and leaves IDAT in place.
                       std::copy(claimsMore.begin(), claimsMore.end(), bytes.begin() + 8);
                       return bytes;
                   }},
        DamageCase{"BitDepthInvalidForRgb",
                   [] {
                       // RGB allows depths 8 and 16, not 4.
                       return Assembled({test::PngChunk("IHDR", test::IhdrData(9, 7, 4, 2, false)),
                                         test::PngChunk("IEND", {})});
                   }},
        DamageCase{"NoPixelData",
                   [] {
                       return Assembled({test::PngChunk("IHDR", test::IhdrData(9, 7, 8, 6, false)),
                                         test::PngChunk("IEND", {})});
                   }},
        DamageCase{"PaletteMissing",
                   [] {
                       // The samples still hold indices, but an empty palette makes BuildPng leave
                       // out PLTE.
                       PngDescription png = Describe({"Palette8", 3, 8, false, false});
                       png.palette.clear();
                       return BuildPng(png);
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// There is no IDAT, so a decoder that went on to the pixels would fail for a different reason than
// the size.
std::vector<std::uint8_t> HeaderClaiming(std::uint32_t width, std::uint32_t height) {
    return Assembled(
        {test::PngChunk("IHDR", test::IhdrData(width, height, 8, 6, false)), test::PngChunk("IEND", {})});
}

TEST(PngCodecTest, HeaderBeyondTheDefaultLimitIsRefusedBeforeReadingPixels) {
    // 100000 x 100000 does not fit 32 bits when multiplied. 8193 x 1 is a long side with few
    // pixels, while 8192 x 8192 makes 67108864 pixels. 0x7FFFFFFF is the largest width PNG
    // permits.
    for (auto [width, height] :
         {std::pair{100000u, 100000u}, {8193u, 1u}, {1u, 8193u}, {8192u, 8192u}, {0x7FFFFFFFu, 1u}}) {
        try {
            DecodePng(HeaderClaiming(width, height));
            ADD_FAILURE() << width << "x" << height << " was accepted";
        } catch (const CodecError& error) {
            EXPECT_THAT(error.what(), HasSubstr("limit")) << width << "x" << height;
        }
    }
}

TEST(PngCodecTest, LimitsAreConfigurable) {
    const std::vector<std::uint8_t> png = SmallRgbaPng(); // 9 x 7
    // The limits are width, height and pixel count, and they are inclusive: 9 * 7 = 63 passes.
    // Each line below lowers one of them by 1.
    EXPECT_NO_THROW(DecodePng(png, {9, 7, 63}));
    EXPECT_THROW(DecodePng(png, {8, 7, 63}), CodecError);
    EXPECT_THROW(DecodePng(png, {9, 6, 63}), CodecError);
    EXPECT_THROW(DecodePng(png, {9, 7, 62}), CodecError);
}

TEST(PngCodecTest, OtherFormatsAreRefused) {
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(test::GradientImage(16, 16), 80);
    const std::string gif = "GIF89a\x01\x00\x01\x00";
    // Empty input and a signature lacking its last byte must give the same message as a foreign
    // file.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {}, jpeg, {gif.begin(), gif.end()}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}};
    for (const auto& input : inputs) {
        try {
            DecodePng(input);
            ADD_FAILURE() << "accepted " << input.size() << " bytes";
        } catch (const CodecError& error) {
            EXPECT_THAT(error.what(), HasSubstr("not a PNG"));
        }
    }
}

TEST(PngCodecTest, ConcurrentCallsDoNotInterfere) {
    // Sizes and seeds differ per thread, so data leaking from one call into another shows up as a
    // wrong image.
    constexpr int threadCount = 6;
    std::vector<Image> images;
    std::vector<std::vector<std::uint8_t>> encoded(threadCount);
    std::vector<Image> decoded(threadCount);
    for (int i = 0; i < threadCount; ++i) {
        images.push_back(test::NoiseImage(96 + i, 64, static_cast<std::uint32_t>(i)));
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        // i is captured by value because the loop goes on changing it. Each thread writes its own
        // slot of vectors that are no longer resized, so no lock is needed.
        threads.emplace_back([&, i] {
            for (int round = 0; round < 10; ++round) {
                encoded[i] = EncodePng(images[i]);
                decoded[i] = DecodePng(encoded[i]);
            }
        });
    }
    // Joining comes before the comparison, which would otherwise race with the writes. Destroying
    // a thread that was not joined would end the process.
    for (auto& thread : threads) {
        thread.join();
    }
    for (int i = 0; i < threadCount; ++i) {
        EXPECT_EQ(decoded[i], images[i]) << "thread " << i;
    }
}

} // namespace
} // namespace engine
