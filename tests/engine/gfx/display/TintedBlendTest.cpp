#include "engine/gfx/sdl/TintedBlend.h"

#include "SurfacePixels.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// A tinted copy blends every texel of its source rectangle into the pixel it lands on, rounded as
// worked out afresh, and changes nothing outside the part of its destination in the clip and on the
// frame: tinted, half transparent, added, landing partly off the frame, a source running past its
// surface's edge.
TEST(TintedBlend, EachTexelBlendsIntoThePixelItLandsOnInsideTheClipOnly) {
    const Surface from = RandomSurface(23, 17, 7);
    struct Case {
        const char* what;
        SDL_Rect source;
        SDL_Point to;
        SDL_Rect clip;
        Tint tint;
    };
    const Case cases[] = {
        {"tinted", {2, 3, 19, 12}, {9, 5}, {0, 0, 40, 30}, {250, 158, 64, 255}},
        {"a shadow, half transparent and clipped", {0, 0, 23, 17}, {4, 6}, {7, 2, 20, 14}, {51, 56, 89, 56}},
        {"added", {5, 0, 18, 17}, {20, 10}, {0, 0, 40, 30}, {255, 128, 0, 200, true}},
        {"partly off the frame", {0, 0, 23, 17}, {-6, 21}, {0, 0, 40, 30}, {179, 230, 153, 255}},
        {"a source past its surface", {15, 10, 20, 20}, {3, 3}, {0, 0, 40, 30}, {100, 255, 255, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface frame = RandomSurface(40, 30, 8);
        const Surface before = RandomSurface(40, 30, 8);
        BlendTintedCopy(*from, c.source, *frame, c.to, c.clip, c.tint);
        int wrong = 0, changed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int sx = c.source.x + x - c.to.x, sy = c.source.y + y - c.to.y;
                const SDL_Point p{x, y}, s{sx, sy};
                const SDL_Rect sourceInSurface{0, 0, from->w, from->h};
                const bool lands = SDL_PointInRect(&p, &c.clip) && SDL_PointInRect(&s, &c.source) &&
                                   SDL_PointInRect(&s, &sourceInSurface);
                const auto was = PixelOf(*before, x, y);
                const auto want = lands ? Blended(PixelOf(*from, sx, sy), was, c.tint) : was;
                const auto got = PixelOf(*frame, x, y);
                changed += got != was;
                wrong += got != want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(changed, 0);
    }
}

// A row blended four texels at a time gives what each texel blended alone gives, also where four in a
// row are all opaque or all clear, plain or tinted, over or added, and for a row's last few texels.
TEST(TintedBlend, ARowBlendsAsItsTexelsDoOneByOne) {
    const Surface texels = RandomSurface(37, 1, 3);
    auto* row = static_cast<std::uint32_t*>(texels->pixels);
    // Runs of four opaque and of four clear texels among the random ones.
    for (int x = 0; x < 8; ++x)
        row[x] |= 0xFF000000u;
    for (int x = 12; x < 16; ++x)
        row[x] &= 0x00FFFFFFu;
    for (int x = 20; x < 24; ++x)
        row[x] = (row[x] & 0x00FFFFFFu) | (x == 22 ? 0xFE000000u : 0xFF000000u);
    const Tint tints[] = {{}, {250, 158, 64, 255}, {255, 255, 255, 128}, {255, 255, 255, 255, true}};
    for (const Tint& tint : tints) {
        SCOPED_TRACE(testing::Message() << int(tint.r) << " " << int(tint.a) << " " << tint.additive);
        const Surface frame = RandomSurface(37, 1, 4);
        auto* into = static_cast<std::uint32_t*>(frame->pixels);
        std::uint32_t alone[37];
        for (int x = 0; x < 37; ++x) {
            alone[x] = into[x];
            BlendTinted(row[x], alone[x], tint);
        }
        BlendTintedRow(row, into, 37, tint);
        int wrong = 0;
        for (int x = 0; x < 37; ++x)
            wrong += into[x] != alone[x];
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace engine::test
