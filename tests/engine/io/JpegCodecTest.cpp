/*
 * Tests the JPEG encoder and decoder against each other and against embedded fixture files. A
 * round trip alone would miss a mistake made alike on both sides, such as flipped rows, so the
 * fixtures first settle the decoder's orientation and the encoder is then judged through that
 * decoder. JPEG loses detail, so colours are compared by mean error or within a tolerance. Damaged
 * inputs are cut or patched copies of one fixture, and each has to end in a CodecError.
 */
#include "engine/io/JpegCodec.h"

#include "JpegFixtures.h"
#include "TestImages.h"
#include "engine/io/CodecError.h"
#include "engine/io/PngCodec.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Averages the absolute difference over the three colour channels and leaves alpha out. If only
// red is off, by 6 in every pixel, the result is 2. The second image must be at least as large as
// the first, whose size drives the loops.
double MeanColourError(const Image& a, const Image& b) {
    double total = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba8 p = a.GetPixel(x, y);
            const Rgba8 q = b.GetPixel(x, y);
            total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return total / (3.0 * a.Width() * a.Height());
}

// The tolerance covers colour only; alpha has to match exactly, because decoded pictures are fully
// opaque.
bool Near(Rgba8 actual, Rgba8 expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance && actual.a == expected.a;
}

TEST(JpegCodecTest, RoundTripIsCloseAndOpaque) {
    Image original = test::GradientImage(64, 48);
    // Plants one fully transparent pixel, so the check below that every alpha is 255 has something
    // to catch.
    original.SetPixel(10, 10, {original.GetPixel(10, 10).r, 0, 0, 0});
    const Image decoded = DecodeJpeg(EncodeJpeg(original, 90));

    ASSERT_EQ(decoded.Width(), 64);
    ASSERT_EQ(decoded.Height(), 48);
    EXPECT_LT(MeanColourError(decoded, original), 2.0);
    for (int y = 0; y < decoded.Height(); ++y) {
        for (int x = 0; x < decoded.Width(); ++x) {
            ASSERT_EQ(decoded.GetPixel(x, y).a, 255);
        }
    }
}

TEST(JpegCodecTest, AlphaIsDroppedNotComposited) {
    // A transparent red page stays red: nothing is blended in behind it.
    const Image decoded = DecodeJpeg(EncodeJpeg(Image(32, 32, {200, 30, 40, 0}), 90));
    // Blending at alpha 0 would leave only the background, for instance 255 or 0 in all channels,
    // far outside a tolerance of 4.
    EXPECT_TRUE(Near(decoded.GetPixel(16, 16), {200, 30, 40, 255}, 4));
}

TEST(JpegCodecTest, LowerQualityGivesFewerBytes) {
    const Image image = test::NoiseImage(64, 64, 7);
    EXPECT_LT(EncodeJpeg(image, 20).size(), EncodeJpeg(image, 95).size());
}

TEST(JpegCodecTest, DecodesAnOutsideFileWithTheBottomRowFirst) {
    for (std::span<const std::uint8_t> file : {std::span<const std::uint8_t>(test::redOverBlueJpeg),
                                               std::span<const std::uint8_t>(test::greyRedOverBlueJpeg)}) {
        const Image image = DecodeJpeg(file);
        ASSERT_EQ(image.Width(), 16);
        ASSERT_EQ(image.Height(), 16);
        // Row 0 is the bottom one, so 14 lies near the top of the 16 rows.
        const Rgba8 top = image.GetPixel(8, 14);
        const Rgba8 bottom = image.GetPixel(8, 1);
        // Compares addresses, not contents, to tell which of the two fixtures this round is using.
        if (file.data() == test::redOverBlueJpeg) {
            EXPECT_TRUE(Near(top, {230, 20, 20, 255}, 12));
            EXPECT_TRUE(Near(bottom, {20, 20, 230, 255}, 12));
        } else {
            // A grey file decodes to three equal channels. With the usual JPEG brightness weights,
            // {230, 20, 20} gives about 83 and {20, 20, 230} about 44, so a margin of 20 leaves
            // room for loss.
            EXPECT_TRUE(top.r == top.g && top.g == top.b);
            EXPECT_GT(top.r, bottom.r + 20); // red is the brighter of the two in grey
        }
    }
}

TEST(JpegCodecTest, EncodeWritesTheTopRowFirst) {
    // Encode the picture of the fixture ourselves; the file's first pixels must be the red ones.
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            image.SetPixel(x, y, y >= 8 ? Rgba8{230, 20, 20, 255} : Rgba8{20, 20, 230, 255});
        }
    }
    const Image decoded = DecodeJpeg(EncodeJpeg(image, 90));
    const Image outside = DecodeJpeg(test::redOverBlueJpeg);
    // With the rows upside down, red and blue would each be off by 210 and green by 0, a mean of
    // 140 against the 6 allowed.
    EXPECT_LT(MeanColourError(decoded, outside), 6.0);
}

TEST(JpegCodecTest, EncodeRefusesBadArguments) {
    const Image image = test::GradientImage(8, 8);
    // Quality runs from 1 to 100; 0 and 101 lie just outside, and both ends are accepted below.
    for (int quality : {0, -3, 101}) {
        EXPECT_THROW(EncodeJpeg(image, quality), CodecError) << quality;
    }
    EXPECT_NO_THROW(EncodeJpeg(image, 1));
    EXPECT_NO_THROW(EncodeJpeg(image, 100));
    EXPECT_THROW(EncodeJpeg(Image(), 75), CodecError);
}

// Returns a fresh copy each time, so tests can patch bytes without changing the shared array.
std::vector<std::uint8_t> Fixture() {
    return {std::begin(test::redOverBlueJpeg), std::end(test::redOverBlueJpeg)};
}

// Offset of the frame header (SOF0) marker in the fixture.
std::size_t FrameHeader(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            return i;
        }
    }
    // Not a CodecError, so a broken fixture cannot pass for the refusal that the tests expect.
    throw std::logic_error("no SOF0 in the fixture");
}

std::vector<std::uint8_t> WithSize(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> jpeg = Fixture();
    const std::size_t sof = FrameHeader(jpeg);
    // Two marker bytes, two length bytes and one precision byte come first, so the height starts
    // at offset 5 and the width at 7, high byte first: 60000 is stored as 0xEA, 0x60.
    jpeg[sof + 5] = static_cast<std::uint8_t>(height >> 8);
    jpeg[sof + 6] = static_cast<std::uint8_t>(height);
    jpeg[sof + 7] = static_cast<std::uint8_t>(width >> 8);
    jpeg[sof + 8] = static_cast<std::uint8_t>(width);
    return jpeg;
}

TEST(JpegCodecTest, TruncatedOrDamagedFilesAreRefused) {
    const std::vector<std::uint8_t> whole = Fixture();
    const std::size_t scan = whole.size() - 20;
    std::vector<std::vector<std::uint8_t>> inputs;
    // The cuts fall at different stages: right at the start, after 100 bytes, between the two
    // height bytes of the frame header, 20 bytes before the end, and just before the last two
    // bytes, where a JPEG has its end marker.
    for (std::size_t keep :
         {std::size_t{4}, std::size_t{100}, FrameHeader(whole) + 6, scan, whole.size() - 2}) {
        inputs.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    inputs.push_back(WithSize(16, 0));
    std::vector<std::uint8_t> noHuffmanTables = whole;
    // Only the marker's second byte changes, so the segment lengths still hold and the file can be
    // walked through as before, but no tables remain to decode the scan with.
    for (std::size_t i = 0; i + 1 < noHuffmanTables.size(); ++i) {
        if (noHuffmanTables[i] == 0xFF && noHuffmanTables[i + 1] == 0xC4) {
            noHuffmanTables[i + 1] = 0xEE; // turn every table into an application segment
        }
    }
    inputs.push_back(noHuffmanTables);
    for (const auto& input : inputs) {
        EXPECT_THROW(DecodeJpeg(input), CodecError) << input.size() << " bytes";
    }
}

TEST(JpegCodecTest, HeaderBeyondTheLimitIsRefused) {
    // The file is tiny but claims 3.6 billion pixels, more than a 32-bit int can count. The
    // message is checked too, so that a failure for some other reason does not pass.
    try {
        DecodeJpeg(WithSize(60000, 60000));
        FAIL() << "a 60000 x 60000 header was accepted";
    } catch (const CodecError& error) {
        EXPECT_THAT(error.what(), HasSubstr("limit"));
    }
    // The limits are two side lengths and a pixel count, all inclusive: 16 x 16 is 256 pixels, so
    // 256 passes, while 255, or a side of 15, does not.
    EXPECT_THROW(DecodeJpeg(Fixture(), {16, 15, 1000}), CodecError);
    EXPECT_THROW(DecodeJpeg(Fixture(), {16, 16, 255}), CodecError);
    EXPECT_NO_THROW(DecodeJpeg(Fixture(), {16, 16, 256}));
}

TEST(JpegCodecTest, OtherFormatsAreRefused) {
    const std::vector<std::uint8_t> png = EncodePng(test::GradientImage(8, 8));
    const std::string text = "hello, this is no picture";
    // Nothing at all and a bare start marker count as foreign files too, and must give the same
    // message as a PNG or plain text.
    const std::vector<std::vector<std::uint8_t>> inputs = {{}, png, {text.begin(), text.end()}, {0xFF, 0xD8}};
    for (const auto& input : inputs) {
        try {
            DecodeJpeg(input);
            ADD_FAILURE() << "accepted " << input.size() << " bytes";
        } catch (const CodecError& error) {
            EXPECT_THAT(error.what(), HasSubstr("not a JPEG"));
        }
    }
}

} // namespace
} // namespace engine
