/*
 * Checks the pixels ScaledCopies makes when it stretches part of a surface, bit for bit. A key
 * names the texture, the source rectangle, the stretched size, the flip, the filter and the window
 * of the stretch that is wanted; Get returns a copy for it, while FillRows and BlendNearest draw
 * into a frame directly. Expected pixels come from a second copy or from sampling arithmetic
 * written out in the test. After texels are edited, Changed has to be called before the next Get.
 * Random surfaces use fixed seeds, so a failure repeats.
 */
#include "engine/gfx/sdl/ScaledCopies.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

// An RGBA surface of random bytes, or null when it cannot be made.
SDL_Surface* RandomSurface(int width, int height, std::mt19937& random) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (pixels == nullptr)
        return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    // Goes by pitch, so any padding at the end of a row is filled too; alpha is as random as the
    // colours.
    for (int i = 0; i < pixels->pitch * pixels->h; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    return pixels;
}

// A window of a stretch has exactly the whole stretch's pixels where it lies, before and after its
// texture changes, mirrored or not, with either filter.
TEST(ScaledCopies, AWindowOfAStretchHasTheWholeStretchsPixelsThereAndFollowsItsTexture) {
    std::mt19937 random(3);
    SDL_Surface* pixels = RandomSurface(30, 20, random);
    ASSERT_NE(pixels, nullptr);
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    // One cache serves all six pairs of flip and filter, so copies made for earlier keys and
    // earlier texels may still be in it when a later key is asked for.
    ScaledCopies copies;
    for (const int flip : {0, int(SDL_FLIP_HORIZONTAL), int(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)})
        for (const bool linear : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << " linear " << linear);
            // 25 × 15 texels stretched to 175 × 105, seven pixels to a texel each way.
            const ScaledCopies::Key whole{1, {2, 3, 25, 15}, 175, 105, flip, linear, {0, 0, 175, 105}};
            ScaledCopies::Key window = whole;
            // Starts and ends inside a texel rather than on its edge: 61 = 8 × 7 + 5 and 37 = 5 ×
            // 7 + 2. A window that began its sampling afresh at its own corner would differ from
            // the whole.
            window.window = {61, 37, 53, 29};
            // Round 0 compares the copies before any edit of this round; rounds 1 and 2 each
            // overwrite one texel first.
            for (int change = 0; change < 3; ++change) {
                if (change > 0) {
                    // x is 2..26 and y is 3..17, so the edited texel is inside the key's source
                    // rectangle.
                    const int x = 2 + static_cast<int>(random() % 25),
                              y = 3 + static_cast<int>(random() % 15);
                    std::memset(bytes + y * pixels->pitch + x * 4, change * 90, 4);
                    // Names the texture by the key's first value, 1, and the texel in the
                    // surface's coordinates, not relative to the source rectangle.
                    copies.Changed(1, {x, y, 1, 1});
                }
                const SDL_Surface* all = copies.Get(whole, ScaledCopies::RowsOf(*pixels));
                // The whole stretch is still read after this second Get, so the call must leave
                // the earlier result valid.
                const SDL_Surface* part = copies.Get(window, ScaledCopies::RowsOf(*pixels));
                ASSERT_EQ(part->w, 53);
                ASSERT_EQ(part->h, 29);
                int differing = 0;
                // Counts rows that differ. Row y of the window is compared with row y + 37 of the
                // whole from pixel 61 on, and only over the window's width, so pitches may differ.
                for (int y = 0; y < part->h; ++y)
                    differing += std::memcmp(static_cast<const std::uint8_t*>(part->pixels) + y * part->pitch,
                                             static_cast<const std::uint8_t*>(all->pixels) +
                                                 (y + 37) * all->pitch + 61 * 4,
                                             static_cast<std::size_t>(part->w) * 4) != 0;
                EXPECT_EQ(differing, 0) << "change " << change;
            }
        }
    SDL_FreeSurface(pixels);
}

// Pixel i of a stretch of `size` over `sourceSize` texels samples at (i + 0.5) × sourceSize / size: the
// two texels about that point, weighted to 1/256, each channel rounded to a byte. Rows of one colour
// (a gradient's) are blended between as any others are, next to each other and to rows that are not.
TEST(ScaledCopies, EveryPixelIsTheBilinearSampleOfItsPlaceInTheStretch) {
    std::mt19937 random(11);
    SDL_Surface* pixels = RandomSurface(7, 5, random);
    ASSERT_NE(pixels, nullptr);
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    // Rows 1, 2 and 4 take the colour of their first texel while 0 and 3 stay mixed, which gives a
    // pair of plain neighbours (1 and 2) and plain rows next to mixed ones.
    for (int y : {1, 2, 4})
        for (int x = 1; x < 7; ++x)
            std::memcpy(bytes + y * pixels->pitch + x * 4, bytes + y * pixels->pitch, 4);
    // Gives the two texels to blend and the second one's weight out of 256. Pixel 1 of 4 over 7
    // texels: 1.5 × 7 / 4 - 0.5 = 2.125, so texels 2 and 3 with weight 32.
    auto tap = [](int at, int size, int sourceSize) {
        const double position = (at + 0.5) * sourceSize / size - 0.5;
        // Must be floor, not a cast: pixel 0 of 41 over 7 texels lies at about -0.41, giving first
        // = -1 and weight 150. Both indices then clamp to 0, and the edge texel is blended with
        // itself.
        const int first = static_cast<int>(std::floor(position));
        const int weight = static_cast<int>(std::lround((position - first) * 256));
        return std::array<int, 3>{std::clamp(first, 0, sourceSize - 1),
                                  std::clamp(first + 1, 0, sourceSize - 1), weight};
    };
    ScaledCopies copies;
    // Magnified, shrunk, and one of each.
    for (const auto& [width, height] :
         {std::pair{41, 29}, std::pair{4, 3}, std::pair{23, 2}, std::pair{1, 37}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const SDL_Surface* copy = copies.Get({2, {0, 0, 7, 5}, width, height, 0, true, {0, 0, width, height}},
                                             ScaledCopies::RowsOf(*pixels));
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto [x0, x1, wx] = tap(x, width, 7);
                const auto [y0, y1, wy] = tap(y, height, 5);
                // Alpha is blended like the colours, with no premultiplying.
                for (int c = 0; c < 4; ++c) {
                    auto texel = [&](int tx, int ty) { return bytes[ty * pixels->pitch + tx * 4 + c]; };
                    const int upper = texel(x0, y0) * (256 - wx) + texel(x1, y0) * wx;
                    const int lower = texel(x0, y1) * (256 - wx) + texel(x1, y1) * wx;
                    // Each axis has weights adding up to 256, so the sum is scaled by 65536;
                    // adding half of that before the shift rounds to nearest. Rounding happens
                    // only here, not between the two axes. Texels 10 and 20 with wx 32 and wy 0
                    // give 2880 in the upper row, that is 11.25, and so 11.
                    const int expected = (upper * (256 - wy) + lower * wy + 32768) >> 16;
                    const int got =
                        static_cast<const std::uint8_t*>(copy->pixels)[y * copy->pitch + x * 4 + c];
                    wrong += got != expected;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(pixels);
}

// A stretch of rows of one colour each (a sky's gradient) is filled straight into a frame with the pixels
// its copy holds, only where the copy's window placed on the frame meets what is shown, mirrored or not,
// with either filter.
TEST(ScaledCopies, RowsOfOneColourAreFilledWithTheCopysPixelsWhereTheyAreShown) {
    std::mt19937 random(5);
    SDL_Surface* pixels = RandomSurface(3, 9, random);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 60, 50, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(frame, nullptr);
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    // Makes each row a single colour, the kind of source this test gives to FillRows.
    for (int y = 0; y < 9; ++y)
        for (int x = 1; x < 3; ++x)
            std::memcpy(bytes + y * pixels->pitch + x * 4, bytes + y * pixels->pitch, 4);
    ScaledCopies copies;
    // Has the size of the key's window, 40 × 33, so copy and frame pixels match one to one.
    const SDL_Rect at{7, 4, 40, 33}; // the window on the frame
    // Cuts the window on the left-hand side of the frame and at the top, leaving x 7..29 and y
    // 10..36, and itself reaches below the 50-row frame.
    const SDL_Rect shown{0, 10, 30, 50};
    for (const int flip : {0, int(SDL_FLIP_VERTICAL)})
        for (const bool linear : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << " linear " << linear);
            const ScaledCopies::Key key{3, {1, 2, 2, 6}, 45, 70, flip, linear, {5, 11, 40, 33}};
            const SDL_Surface* copy = copies.Get(key, ScaledCopies::RowsOf(*pixels));
            // A known fill, so that a pixel written outside the shown part is noticed.
            std::memset(frame->pixels, 0x5A, static_cast<std::size_t>(frame->pitch) * frame->h);
            // Called on the class, not on the cache: it works from the key and the rows, and the
            // copy above serves only as the expected result.
            ScaledCopies::FillRows(key, ScaledCopies::RowsOf(*pixels), *frame, at, shown);
            int wrong = 0;
            for (int y = 0; y < frame->h; ++y)
                for (int x = 0; x < frame->w; ++x) {
                    // The lower edge of `shown` needs no test: it is at 60, beyond the frame's
                    // last row.
                    const bool inside = x >= at.x && x < at.x + at.w && y >= at.y && y < at.y + at.h &&
                                        x >= shown.x && x < shown.x + shown.w && y >= shown.y;
                    std::uint32_t got = 0, want = 0x5A5A5A5Au;
                    std::memcpy(
                        &got, static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4, 4);
                    // The copy holds the window alone, so its pixel is the frame's less the
                    // window's corner: frame (7, 10) is copy (0, 6).
                    if (inside)
                        std::memcpy(&want,
                                    static_cast<const std::uint8_t*>(copy->pixels) +
                                        (y - at.y) * copy->pitch + (x - at.x) * 4,
                                    4);
                    wrong += got != want;
                }
            EXPECT_EQ(wrong, 0);
        }
    SDL_FreeSurface(frame);
    SDL_FreeSurface(pixels);
}

// Drawn from the nearest texel straight into a frame, pixel i of a stretch of `size` over
// `sourceSize` texels blends texel floor((i + 0.5) × sourceSize / size) (counted from the far end when
// mirrored) into the pixel it lands on, and nothing outside the area drawn changes: magnified, shrunk,
// mirrored, a part of a window, tinted.
TEST(ScaledCopies, ANearestStretchBlendsTheTexelNearestEachPixelIntoTheFrame) {
    std::mt19937 random(17);
    SDL_Surface* pixels = RandomSurface(9, 6, random);
    SDL_Surface* frame = RandomSurface(60, 40, random);
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(frame, nullptr);
    // The frame's random content, put back before each case and used as the background that the
    // expected pixels are blended onto.
    const std::vector<std::uint8_t> before(static_cast<std::uint8_t*>(frame->pixels),
                                           static_cast<std::uint8_t*>(frame->pixels) +
                                               frame->pitch * frame->h);
    // The formula above in whole numbers, with both halves doubled to avoid fractions. Pixel 2 of
    // 5 over 9 texels: 5 × 9 / 10 = 4; mirrored, pixel 0 counts as pixel 4 and takes 9 × 9 / 10 =
    // 8, the last texel.
    auto nearest = [](int at, int size, int sourceSize, bool mirrored) {
        const int i = mirrored ? size - 1 - at : at;
        return std::min(sourceSize - 1, (2 * i + 1) * sourceSize / (2 * size));
    };
    struct Case {
        const char* what;
        ScaledCopies::Key key;
        SDL_Rect area; // of the window
        // Where the area's top left corner lands on the frame.
        SDL_Point at;
        Tint tint;
    };
    // Each area fits inside the 60 × 40 frame at its place, so all of it is expected to be drawn.
    const Case cases[] = {
        {"magnified", {3, {1, 1, 7, 4}, 50, 31, 0, false, {0, 0, 50, 31}}, {0, 0, 50, 31}, {2, 3}, {}},
        {"shrunk", {3, {0, 0, 9, 6}, 5, 4, 0, false, {0, 0, 5, 4}}, {0, 0, 5, 4}, {40, 30}, {}},
        {"mirrored both ways",
         {3, {0, 0, 9, 6}, 33, 20, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL, false, {0, 0, 33, 20}},
         {0, 0, 33, 20},
         {10, 10},
         {}},
        {"part of a window",
         {3, {0, 0, 9, 6}, 200, 120, 0, false, {70, 40, 50, 30}},
         {11, 5, 30, 17},
         {7, 9},
         {}},
        {"tinted",
         {3, {0, 0, 9, 6}, 30, 25, 0, false, {0, 0, 30, 25}},
         {0, 0, 30, 25},
         {0, 0},
         {200, 90, 255, 160}},
    };
    ScaledCopies copies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memcpy(frame->pixels, before.data(), before.size());
        copies.BlendNearest(c.key, ScaledCopies::RowsOf(*pixels), c.area, *frame, c.at, c.tint);
        int wrong = 0;
        for (int y = 0; y < frame->h; ++y)
            for (int x = 0; x < frame->w; ++x) {
                // From a frame pixel back to one in the window; adding the window's corner then
                // gives its place in the stretch. In the part of a window, frame (7, 9) is window
                // (11, 5) and stretch (81, 45), which is texel (3, 2).
                const int i = x - c.at.x + c.area.x, j = y - c.at.y + c.area.y;
                const bool drawn =
                    x >= c.at.x && x < c.at.x + c.area.w && y >= c.at.y && y < c.at.y + c.area.h;
                // Starts as the old frame pixel and stays so outside the area, which catches stray
                // writes.
                std::uint32_t want = 0, got = 0;
                std::memcpy(&want, before.data() + y * frame->pitch + x * 4, 4);
                if (drawn) {
                    const int tx = c.key.source.x + nearest(c.key.window.x + i, c.key.width, c.key.source.w,
                                                            (c.key.flip & SDL_FLIP_HORIZONTAL) != 0);
                    const int ty = c.key.source.y + nearest(c.key.window.y + j, c.key.height, c.key.source.h,
                                                            (c.key.flip & SDL_FLIP_VERTICAL) != 0);
                    std::uint32_t texel = 0;
                    std::memcpy(
                        &texel,
                        static_cast<const std::uint8_t*>(pixels->pixels) + ty * pixels->pitch + tx * 4, 4);
                    // Blends into `want` in place. The same function defines the expected blend,
                    // so what is checked is which texel reaches which pixel, and with which tint.
                    BlendTinted(texel, want, c.tint);
                }
                std::memcpy(&got, static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch + x * 4,
                            4);
                wrong += got != want;
            }
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(frame);
    SDL_FreeSurface(pixels);
}

} // namespace
} // namespace engine::test
