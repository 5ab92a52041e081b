#include "engine/gfx/sdl/TintedBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

#if defined(__SSE2__)
// v / 255 rounded in each 16-bit lane, for v up to 255 × 255.
__m128i Divide255(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two pixels, a channel to a 16-bit lane, blended source over as BlendTinted does.
__m128i BlendTwo(__m128i source, __m128i into, __m128i tint, bool tinted) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    if (tinted)
        source = Divide255(_mm_mullo_epi16(source, tint));
    const __m128i alpha =
        _mm_shufflehi_epi16(_mm_shufflelo_epi16(source, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    source = _mm_or_si128(_mm_andnot_si128(alphaLanes, source), _mm_and_si128(alphaLanes, full));
    return Divide255(
        _mm_add_epi16(_mm_mullo_epi16(source, alpha), _mm_mullo_epi16(into, _mm_sub_epi16(full, alpha))));
}
#endif

} // namespace

void BlendTintedRow(const std::uint32_t* texels, std::uint32_t* into, int n, const Tint& tint) {
    int x = 0;
#if defined(__SSE2__)
    if (!tint.additive) {
        const bool tinted = !tint.Plain();
        const __m128i factors =
            _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        for (; x + 4 <= n; x += 4) {
            const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + x));
            // Four clear texels leave the frame, four opaque ones under a solid tint cover it with their
            // tinted colours: the blend gives exactly that, and a page's paper, a layer's unpainted parts
            // and a hill's inside and surround are most of a frame.
            const __m128i alpha = _mm_and_si128(source, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
                continue;
            if (tint.a == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
                if (!tinted) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), source);
                    continue;
                }
                const __m128i low = Divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), factors));
                const __m128i high = Divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), factors));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), _mm_packus_epi16(low, high));
                continue;
            }
            const __m128i frame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(into + x));
            const __m128i low =
                BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(frame, zero), factors, tinted);
            const __m128i high =
                BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(frame, zero), factors, tinted);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(into + x), _mm_packus_epi16(low, high));
        }
    }
#endif
    for (; x < n; ++x)
        BlendTinted(texels[x], into[x], tint);
}

void BlendTintedCopy(const SDL_Surface& from, SDL_Rect source, SDL_Surface& frame, SDL_Point to,
                     SDL_Rect clip, const Tint& tint) {
    // The source rectangle within its surface, then where it lands within the frame and the clip.
    const SDL_Rect within{0, 0, from.w, from.h};
    SDL_Rect kept{};
    if (!SDL_IntersectRect(&source, &within, &kept))
        return;
    to.x += kept.x - source.x;
    to.y += kept.y - source.y;
    const SDL_Rect frameRect{0, 0, frame.w, frame.h};
    SDL_Rect area{};
    const SDL_Rect landed{to.x, to.y, kept.w, kept.h};
    if (!SDL_IntersectRect(&frameRect, &clip, &area) || !SDL_IntersectRect(&area, &landed, &area))
        return;
    for (int y = 0; y < area.h; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(from.pixels) +
                         static_cast<std::ptrdiff_t>(kept.y + area.y - to.y + y) * from.pitch +
                         static_cast<std::ptrdiff_t>(kept.x + area.x - to.x) * 4;
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame.pixels) +
                                                     static_cast<std::ptrdiff_t>(area.y + y) * frame.pitch) +
                    area.x;
        BlendTintedRow(reinterpret_cast<const std::uint32_t*>(in), out, area.w, tint);
    }
}

} // namespace engine
