#include "TestImages.h"
#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace engine {
namespace {

using Decoder = std::function<Image(std::span<const std::uint8_t>)>;

// Damages a valid file in many seeded ways (flipped bytes, a cut, both); each must decode to some
// image within the limits or be refused with a CodecError. Anything else, a crash above all, fails.
void ExpectOnlyCodecErrors(const std::vector<std::uint8_t>& valid, const Decoder& decode) {
    std::mt19937 random(12345);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        std::vector<std::uint8_t> damaged = valid;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        }
        if (round % 3 == 0) {
            damaged.resize(random() % damaged.size());
        }
        try {
            const Image image = decode(damaged);
            EXPECT_LE(static_cast<std::int64_t>(image.Width()) * image.Height(), DecodeLimits{}.maxPixels);
        } catch (const CodecError&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(RandomDamageTest, PngDecodeRefusesOrSucceedsNeverWorse) {
    ExpectOnlyCodecErrors(EncodePng(test::NoiseImage(40, 30, 3)),
                          [](std::span<const std::uint8_t> bytes) { return DecodePng(bytes); });
}

TEST(RandomDamageTest, JpegDecodeRefusesOrSucceedsNeverWorse) {
    ExpectOnlyCodecErrors(EncodeJpeg(test::GradientImage(40, 30), 75),
                          [](std::span<const std::uint8_t> bytes) { return DecodeJpeg(bytes); });
}

} // namespace
} // namespace engine
