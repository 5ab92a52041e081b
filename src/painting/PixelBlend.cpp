#include "painting/PixelBlend.h"

namespace tintwell {

namespace {

inline std::uint32_t ScaledByAlpha(std::uint32_t amount, std::uint32_t colour) {
    const std::uint32_t alpha = colour >> 24;
    return (amount * (alpha + (alpha >> 7)) + 128) >> 8;
}

} // namespace

void BlendTowardsPixels(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                        const std::uint32_t* colours) {
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        // ScaledByAlpha four at a time, in 32-bit lanes: 256 × 256 does not fit in 16 bits.
        U32x4 source;
        std::memcpy(&source, colours + i, sizeof source);
        const U32x4 alpha = source >> 24;
        const U32x4 amount{amounts[i], amounts[i + 1], amounts[i + 2], amounts[i + 3]};
        const U16x8 scaled = (U16x8)((amount * (alpha + (alpha >> 7)) + 128) >> 8);
        const U16x8 pixels = (U16x8)source;
        blend::Blend4(out + i, in + i, __builtin_shufflevector(scaled, scaled, 0, 0, 2, 2, 4, 4, 6, 6),
                      pixels & 0xFF, pixels >> 8);
    }
    for (; i < count; ++i)
        out[i] = blend::Blend1(in[i], colours[i], ScaledByAlpha(amounts[i], colours[i]));
}

} // namespace tintwell
