#pragma once

#include <SDL.h>
#include <algorithm>
#include <cstdint>

namespace engine {

// A drawn quad's colour, multiplied into its texture's, and how it meets the frame.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool additive = false;
    bool Plain() const { return r == 255 && g == 255 && b == 255 && a == 255 && !additive; }
};

namespace tinted {

constexpr std::uint32_t Lanes = 0x00FF00FFu; // the first and third bytes of a pixel

// v / 255 rounded, for v up to 255 × 255.
inline int Divide255(int v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

// The same for two channels to a word.
inline std::uint32_t DivideLanes(std::uint32_t pair) {
    pair += 0x00800080u;
    return ((pair + ((pair >> 8) & Lanes)) >> 8) & Lanes;
}

} // namespace tinted

// Blends one RGBA32 texel, tinted, into a frame pixel: source over (colour s·a + d·(1 − a), alpha
// a + d·(1 − a)) or added (colour d + s·a, alpha kept), every product rounded to a byte.
inline void BlendTinted(std::uint32_t source, std::uint32_t& into, const Tint& tint) {
    using tinted::Divide255, tinted::DivideLanes, tinted::Lanes;
    int alpha = static_cast<int>(source >> 24);
    if (tint.a != 255)
        alpha = Divide255(alpha * tint.a);
    if (alpha == 0)
        return;
    if (tint.r != 255 || tint.g != 255 || tint.b != 255) {
        const int r = Divide255(static_cast<int>(source & 0xFF) * tint.r);
        const int g = Divide255(static_cast<int>((source >> 8) & 0xFF) * tint.g);
        const int b = Divide255(static_cast<int>((source >> 16) & 0xFF) * tint.b);
        source = static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
    }
    const auto a = static_cast<std::uint32_t>(alpha);
    if (tint.additive) {
        std::uint32_t out = into & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t sum =
                ((into >> shift) & 0xFF) +
                static_cast<std::uint32_t>(Divide255(static_cast<int>(((source >> shift) & 0xFF) * a)));
            out |= std::min<std::uint32_t>(sum, 255) << shift;
        }
        into = out;
        return;
    }
    // The alpha lane takes 255 for its source.
    const std::uint32_t keep = 255 - a;
    const std::uint32_t redBlue = DivideLanes((source & Lanes) * a + (into & Lanes) * keep);
    const std::uint32_t greenAlpha =
        DivideLanes((((source >> 8) & 0xFFu) | 0x00FF0000u) * a + ((into >> 8) & Lanes) * keep);
    into = redBlue | (greenAlpha << 8);
}

// BlendTinted over n texels into n frame pixels, four at a time where the processor has SSE2 (the
// same bytes as one at a time).
void BlendTintedRow(const std::uint32_t* texels, std::uint32_t* into, int n, const Tint& tint);

// Blends `source` of `from` (RGBA32) pixel for pixel onto `frame` (RGBA32) with its top-left at
// `to`, inside `clip`. SDL's blitters take a slow generic path once a colour or alpha is multiplied
// in, many times slower than this; an untinted blend is as fast through SDL_BlitSurface.
void BlendTintedCopy(const SDL_Surface& from, SDL_Rect source, SDL_Surface& frame, SDL_Point to,
                     SDL_Rect clip, const Tint& tint);

} // namespace engine
