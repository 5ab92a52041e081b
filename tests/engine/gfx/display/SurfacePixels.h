/*
 * Helpers for checking blending on SDL surfaces: they make repeatable random pictures, read single
 * pixels and work out what a blend should give. Blended is a reference to compare a result with,
 * so it favours plain arithmetic over speed.
 */
#pragma once

#include "engine/gfx/sdl/TintedBlend.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

namespace engine::test {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The same seed gives the same pixels, so a failing case can be repeated. About a quarter of the
// pixels are clear and a quarter opaque, the alphas at which blending leaves or replaces what lies
// below.
inline Surface RandomSurface(int w, int h, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 random(seed);
    auto* bytes = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by the pitch, since SDL may pad them beyond w * 4 bytes.
            std::uint8_t* p = bytes + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(random());
            const unsigned kind = random() % 4; // clear, opaque or in between, as sprites are
            p[3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
        }
    return s;
}

// The surface must have four bytes a pixel and (x, y) must lie inside it, as nothing is checked
// here.
inline std::array<std::uint8_t, 4> PixelOf(const SDL_Surface& s, int x, int y) {
    std::array<std::uint8_t, 4> p;
    std::memcpy(p.data(), static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4, 4);
    return p;
}

inline int Round255(int v) {
    return static_cast<int>(std::lround(v / 255.0));
}

// What a frame pixel becomes with a texel blended into it, worked out afresh in floating point: the
// tint multiplied in and each product rounded, then source over or added.
inline std::array<std::uint8_t, 4> Blended(std::array<std::uint8_t, 4> texel,
                                           std::array<std::uint8_t, 4> before, const Tint& tint) {
    // A faint texel can round away: alpha 1 under tint alpha 100 gives 100 / 255, which is 0, and
    // the pixel stays as it was.
    const int a = Round255(texel[3] * tint.a);
    if (a == 0)
        return before;
    const int mod[3] = {tint.r, tint.g, tint.b};
    std::array<std::uint8_t, 4> out = before;
    for (int k = 0; k < 3; ++k) {
        // For texel 200, tint 128, a 128 and 50 before: colour is 100, source over gives (12800 +
        // 6350) / 255 = 75, and adding gives 50 + 50 = 100.
        const int colour = Round255(texel[k] * mod[k]);
        out[k] = static_cast<std::uint8_t>(tint.additive ? std::min(255, before[k] + Round255(colour * a))
                                                         : Round255(colour * a + before[k] * (255 - a)));
    }
    // Adding keeps the frame's alpha. With source over, an opaque pixel stays opaque, as 255 * a +
    // 255 * (255 - a) is 255 * 255.
    if (!tint.additive)
        out[3] = static_cast<std::uint8_t>(Round255(255 * a + before[3] * (255 - a)));
    return out;
}

} // namespace engine::test
