/*
 * Checks shrinking an image by area averaging, and fitting a size under a limit for its longer
 * side, against results worked out by hand. The scaler only shrinks: an equal size gives back an
 * equal image, while a larger or zero width throws.
 */
#include "engine/io/AreaScaling.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

TEST(AreaScalingTest, EachPixelIsTheMeanOfTheAreaItCovers) {
    // Three columns into two: each new pixel covers one and a half old ones.
    Image source(3, 1);
    source.SetPixel(0, 0, {0, 0, 0, 255});
    source.SetPixel(1, 0, {90, 90, 90, 255});
    source.SetPixel(2, 0, {240, 240, 240, 255});
    const Image half = AreaScaledDown(source, 2, 1);
    EXPECT_EQ(half.GetPixel(0, 0), (Rgba8{30, 30, 30, 255}));    // (0 + 90 / 2) / 1.5
    EXPECT_EQ(half.GetPixel(1, 0), (Rgba8{190, 190, 190, 255})); // (90 / 2 + 240) / 1.5
    const Image same = AreaScaledDown(source, 3, 1);
    EXPECT_EQ(same, source);
    EXPECT_THROW(AreaScaledDown(source, 4, 1), std::invalid_argument);
    EXPECT_THROW(AreaScaledDown(source, 0, 1), std::invalid_argument);
}

TEST(AreaScalingTest, TheLongSideFits) {
    struct Case {
        int width, height, longSide, fitWidth, fitHeight;
    };
    // 1200x900 scales by 640/1200, so 900 becomes 480. 600x400 already fits and is not enlarged.
    // 5000x3 would get a height of 0.38, which has to come out as 1.
    for (const Case& c : {Case{1200, 900, 640, 640, 480}, Case{900, 1200, 640, 480, 640},
                          Case{600, 400, 640, 600, 400}, Case{5000, 3, 640, 640, 1}}) {
        const ImageSize fit = FitLongSide(c.width, c.height, c.longSide);
        EXPECT_EQ(fit.width, c.fitWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fit.height, c.fitHeight) << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace engine
