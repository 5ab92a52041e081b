#include "painting/PixelBlend.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

// One pixel as the blends define it: each colour channel moves towards the paint by amount / 256, the
// amount first scaled by the paint's alpha when that counts, and the pixel's alpha stays.
std::uint32_t Expected(std::uint32_t pixel, std::uint32_t paint, std::uint32_t amount, bool byAlpha) {
    if (byAlpha) {
        const std::uint32_t alpha = paint >> 24;
        amount = (amount * (alpha + (alpha >> 7)) + 128) >> 8;
    }
    std::uint32_t out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t p = (pixel >> shift) & 0xFF, s = (paint >> shift) & 0xFF;
        out |= ((s * amount + p * (256 - amount) + 128) >> 8) << shift;
    }
    return out;
}

enum class Towards { Colour, Pixels, OpaquePixels };

struct BlendCase {
    const char* name;
    Towards towards;
    bool inPlace;
};

// Every row length a stamp's row may have, from none to a few blocks and a piece: the pixels the blend
// writes are exactly the row's, each blended on its own by its amount (the extremes 0, 1, 255 and 256
// among them), in place or from another row. The rows are sized to the pixel, so that the sanitizer
// build sees any read or write past them.
class PixelBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(PixelBlendTest, EachPixelIsBlendedOnItsOwnByItsAmount) {
    const BlendCase& c = GetParam();
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint32_t> word;
    const std::uint32_t colour = 0xC0306090u;
    for (int count = 0; count <= 13; ++count) {
        std::vector<std::uint32_t> source(static_cast<std::size_t>(count)), paint(source.size());
        std::vector<std::uint16_t> amounts(source.size());
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            source[at] = word(random);
            paint[at] = word(random);
            if (c.towards == Towards::OpaquePixels)
                paint[at] |= 0xFF000000u;
            else if (i % 5 == 1)
                paint[at] = (paint[at] & 0x00FFFFFFu) | (i % 2 ? 0xFF000000u : 0u);
            const std::uint16_t extremes[] = {0, 1, 255, 256};
            amounts[at] = i % 3 == 0 ? extremes[(i / 3) % 4] : static_cast<std::uint16_t>(word(random) % 257);
        }
        // Each its own allocation, exactly as long as the row.
        auto out = std::make_unique<std::uint32_t[]>(source.size());
        std::copy(source.begin(), source.end(), out.get());
        auto in = std::make_unique<std::uint32_t[]>(source.size());
        std::copy(source.begin(), source.end(), in.get());
        const std::uint32_t* from = c.inPlace ? out.get() : in.get();
        switch (c.towards) {
        case Towards::Colour: {
            const BlendTowardsColour blend(colour);
            blend(out.get(), from, amounts.data(), count);
            break;
        }
        case Towards::Pixels:
            BlendTowardsPixels(out.get(), from, amounts.data(), count, paint.data());
            break;
        case Towards::OpaquePixels:
            BlendTowardsOpaquePixels(out.get(), from, amounts.data(), count, paint.data());
            break;
        }
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const bool colourOnly = c.towards == Towards::Colour;
            EXPECT_EQ(out[at],
                      Expected(source[at], colourOnly ? colour : paint[at], amounts[at], !colourOnly))
                << "pixel " << i << " of " << count << ", amount " << amounts[at];
            if (!c.inPlace) {
                EXPECT_EQ(in[at], source[at]) << "the source row changed at " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Blends, PixelBlendTest,
                         ::testing::Values(BlendCase{"colourInPlace", Towards::Colour, true},
                                           BlendCase{"colourFromAnotherRow", Towards::Colour, false},
                                           BlendCase{"pixelsInPlace", Towards::Pixels, true},
                                           BlendCase{"pixelsFromAnotherRow", Towards::Pixels, false},
                                           BlendCase{"opaquePixelsInPlace", Towards::OpaquePixels, true},
                                           BlendCase{"opaquePixelsFromAnotherRow", Towards::OpaquePixels,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell::test
