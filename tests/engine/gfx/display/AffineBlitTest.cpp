#include "engine/gfx/sdl/AffineBlit.h"

#include "SurfacePixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace engine::test {
namespace {

using Corner = AffineQuad::Corner;

// The quad's own coordinates (0..1 across it) at a point, solved afresh in double precision.
std::array<double, 2> Across(const AffineQuad& q, double px, double py) {
    const auto& c = q.corners;
    const double e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y, e2x = c[3].x - c[0].x, e2y = c[3].y - c[0].y;
    const double det = e1x * e2y - e1y * e2x, dx = px - c[0].x, dy = py - c[0].y;
    return {(dx * e2y - dy * e2x) / det, (e1x * dy - e1y * dx) / det};
}

bool NearWhole(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

// How far a point is from the nearest side of the quad, in pixels.
double FromSides(const AffineQuad& q, double px, double py) {
    double nearest = 1e9;
    for (int k = 0; k < 4; ++k) {
        const auto& a = q.corners[k];
        const auto& b = q.corners[(k + 1) % 4];
        const double dx = b.x - a.x, dy = b.y - a.y;
        nearest = std::min(nearest, std::abs(dx * (py - a.y) - dy * (px - a.x)) / std::hypot(dx, dy));
    }
    return nearest;
}

// What a pixel must become: unchanged outside the quad, else the texel under its centre, tinted, over
// (or added to) what was there. Empty where the pixel's centre lies within a tenth of a pixel of a
// side (the corners are placed to a sixteenth) or its texel on a texel boundary, where either answer
// is right.
std::optional<std::array<std::uint8_t, 4>> Expected(const AffineQuad& q, const SDL_Surface& texture,
                                                    std::array<std::uint8_t, 4> before, int x, int y) {
    if (FromSides(q, x + 0.5, y + 0.5) < 0.1)
        return std::nullopt;
    const auto [s, t] = Across(q, x + 0.5, y + 0.5);
    if (s < 0 || s >= 1 || t < 0 || t >= 1)
        return before;
    const auto& c = q.corners;
    const double u = c[0].u + s * (c[1].u - c[0].u) + t * (c[3].u - c[0].u);
    const double v = c[0].v + s * (c[1].v - c[0].v) + t * (c[3].v - c[0].v);
    if (NearWhole(u) || NearWhole(v))
        return std::nullopt;
    const int tx = std::clamp(static_cast<int>(std::floor(u)), q.source.x, q.source.x + q.source.w - 1);
    const int ty = std::clamp(static_cast<int>(std::floor(v)), q.source.y, q.source.y + q.source.h - 1);
    return Blended(PixelOf(texture, tx, ty), before, q.tint);
}

// A sprite's corners, turned by `degrees` about its centre and stretched, showing the texture
// rectangle `source` (mirrored across when `mirrored`).
std::array<Corner, 4> Turned(float cx, float cy, float w, float h, float degrees, SDL_Rect source,
                             bool mirrored = false) {
    const float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    const float u0 = static_cast<float>(mirrored ? source.x + source.w : source.x);
    const float u1 = static_cast<float>(mirrored ? source.x : source.x + source.w);
    const float v0 = static_cast<float>(source.y), v1 = static_cast<float>(source.y + source.h);
    const std::array<std::array<float, 4>, 4> local = {
        {{-w / 2, h / 2, u0, v1}, {w / 2, h / 2, u1, v1}, {w / 2, -h / 2, u1, v0}, {-w / 2, -h / 2, u0, v0}}};
    std::array<Corner, 4> corners;
    for (int k = 0; k < 4; ++k)
        corners[k] = {cx + local[k][0] * cs - local[k][1] * sn, cy + local[k][0] * sn + local[k][1] * cs,
                      local[k][2], local[k][3]};
    return corners;
}

struct Case {
    const char* what;
    std::array<Corner, 4> corners;
    Tint tint;
};

// Every pixel of the frame is the quad's texel blended over it where its centre falls in the quad,
// and what it was elsewhere: turned, stretched, shrunk, skewed, mirrored, tinted, added, partly off
// the frame, and one thinner than a pixel.
TEST(AffineBlit, EveryPixelIsTheTexelUnderItsCentreBlendedWhereItsCentreLiesInTheQuad) {
    const Surface texture = RandomSurface(37, 23, 1);
    const SDL_Rect source{3, 2, 30, 18}; // a sprite inside a sheet: its neighbours are never sampled
    const Case cases[] = {
        {"turned 30 degrees and magnified", Turned(32, 24, 39, 23.4f, 30, source), {}},
        {"turned past upside down and shrunk", Turned(30.3f, 21.7f, 18, 10.8f, 200, source), {}},
        {"tinted and half transparent", Turned(33, 25, 45, 27, -12.5f, source), {200, 100, 50, 128}},
        {"mirrored and added", Turned(31, 23, 36, 21.6f, 75, source, true), {255, 128, 0, 200, true}},
        {"partly off the frame", Turned(4, 44, 40, 24, 17, source), {}},
        {"thinner than a pixel", Turned(32, 24, 40, 0.4f, 8, source), {}},
        {"skewed",
         {{{10.2f, 30.7f, 3, 20}, {44.9f, 36.1f, 33, 20}, {52.3f, 8.4f, 33, 2}, {17.6f, 3.0f, 3, 2}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface frame = RandomSurface(64, 48, 2);
        const Surface before = RandomSurface(64, 48, 2);
        AffineQuad quad{c.corners, source, c.tint};
        ASSERT_TRUE(IsParallelogram(quad.corners));
        BlendAffineQuad(quad, *texture, *frame, {0, 0, 64, 48});
        int wrong = 0, drawn = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const auto was = PixelOf(*before, x, y), got = PixelOf(*frame, x, y);
                const auto want = Expected(quad, *texture, was, x, y);
                drawn += got != was;
                if (want && *want != got && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": got " << int(got[0]) << " "
                                  << int(got[1]) << " " << int(got[2]) << " " << int(got[3]) << ", want "
                                  << int((*want)[0]) << " " << int((*want)[1]) << " " << int((*want)[2])
                                  << " " << int((*want)[3]);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(drawn, 0);
    }
}

// A quad drawn through any clip changes only pixels inside it, and a frame drawn in parts through
// clips that tile it equals the frame drawn whole, pixel for pixel.
TEST(AffineBlit, AClippedDrawChangesOnlyItsClipAndPartsMakeTheWhole) {
    const Surface texture = RandomSurface(37, 23, 3);
    const AffineQuad quad{
        Turned(33.4f, 22.9f, 52, 31, 23, {0, 0, 37, 23}), {0, 0, 37, 23}, {230, 210, 255, 190}};
    const Surface whole = RandomSurface(64, 48, 4);
    BlendAffineQuad(quad, *texture, *whole, {0, 0, 64, 48});

    const Surface parts = RandomSurface(64, 48, 4);
    const Surface untouched = RandomSurface(64, 48, 4);
    const SDL_Rect clip{13, 7, 29, 19};
    BlendAffineQuad(quad, *texture, *parts, clip);
    int outside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const SDL_Point p{x, y};
            if (!SDL_PointInRect(&p, &clip))
                outside += PixelOf(*parts, x, y) != PixelOf(*untouched, x, y);
        }
    EXPECT_EQ(outside, 0);
    // The rest of the frame in four more clips around the first.
    for (const SDL_Rect rest :
         {SDL_Rect{0, 0, 64, 7}, SDL_Rect{0, 26, 64, 22}, SDL_Rect{0, 7, 13, 19}, SDL_Rect{42, 7, 22, 19}})
        BlendAffineQuad(quad, *texture, *parts, rest);
    int differing = 0;
    for (int y = 0; y < 48; ++y)
        differing +=
            std::memcmp(static_cast<const std::uint8_t*>(parts->pixels) + y * parts->pitch,
                        static_cast<const std::uint8_t*>(whole->pixels) + y * whole->pitch, 64 * 4) != 0;
    EXPECT_EQ(differing, 0);
}

// Two halves of a quad, side by side, cover each pixel of the whole exactly once: added onto black
// in one colour, they give the whole quad's pixels, no gap along their side, no pixel drawn twice. Turned,
// and skewed with its edges through pixel centres, where the edge rule decides.
TEST(AffineBlit, QuadsSharingAnEdgeDrawEachPixelOnce) {
    Surface white(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    std::memset(white->pixels, 255, static_cast<std::size_t>(white->pitch) * 2);
    const std::array<Corner, 4> shapes[] = {
        Turned(31.7f, 24.2f, 47, 29, 37, {0, 0, 2, 2}),
        {{{5.5f, 40.3f, 0, 2}, {35.5f, 30.1f, 2, 2}, {35.5f, 2.5f, 2, 0}, {5.5f, 12.7f, 0, 0}}},
    };
    for (const auto& c : shapes) {
        auto middle = [](const Corner& p, const Corner& q) {
            return Corner{(p.x + q.x) / 2, (p.y + q.y) / 2, (p.u + q.u) / 2, (p.v + q.v) / 2};
        };
        const Corner bottomMiddle = middle(c[0], c[1]), topMiddle = middle(c[3], c[2]);
        auto draw = [&](SDL_Surface& frame, const std::array<Corner, 4>& corners) {
            BlendAffineQuad({corners, {0, 0, 2, 2}, {100, 100, 100, 255, true}}, *white, frame,
                            {0, 0, 64, 48});
        };
        Surface halves(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32));
        Surface whole(SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32));
        draw(*halves, {c[0], bottomMiddle, topMiddle, c[3]});
        draw(*halves, {bottomMiddle, c[1], c[2], topMiddle});
        draw(*whole, c);
        // Off the outer sides, where the halves' corners placed on their own may differ by a
        // sixteenth of a pixel from the whole's.
        const AffineQuad outline{c, {0, 0, 2, 2}, {}};
        int seams = 0, covered = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                seams +=
                    PixelOf(*halves, x, y)[0] == 200 || (PixelOf(*halves, x, y) != PixelOf(*whole, x, y) &&
                                                         FromSides(outline, x + 0.5, y + 0.5) > 0.1);
                covered += PixelOf(*whole, x, y)[0] == 100;
            }
        EXPECT_EQ(seams, 0);
        const double area =
            std::abs((c[1].x - c[0].x) * (c[3].y - c[0].y) - (c[1].y - c[0].y) * (c[3].x - c[0].x));
        EXPECT_NEAR(covered, area, 0.05 * area);
    }
}

TEST(AffineBlit, OnlyParallelogramsOnTheFrameAndInTheTextureAreAffine) {
    const std::array<Corner, 4> turned = Turned(10, 10, 8, 4, 33, {0, 0, 8, 4});
    std::array<Corner, 4> perspective = turned; // one edge shorter: a trapezoid on the frame
    perspective[2].x -= 1;
    std::array<Corner, 4> warped = turned; // the frame's parallelogram, an uneven texture quad
    warped[2].u += 2;
    EXPECT_TRUE(IsParallelogram(turned));
    EXPECT_TRUE(IsParallelogram({{{0, 0, 0, 4}, {8, 0, 8, 4}, {8, 4, 8, 0}, {0, 4, 0, 0}}}));
    EXPECT_FALSE(IsParallelogram(perspective));
    EXPECT_FALSE(IsParallelogram(warped));
}

} // namespace
} // namespace engine::test
