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
        U16x8 pixels;
        std::memcpy(&pixels, colours + i, sizeof pixels);
        const U16x8 a = Load4(amounts + i);
        // ScaledByAlpha four at a time, each in both lanes of its pixel (the alpha is the high byte of
        // every odd lane). In 16 bits only 256 × 256 overflows, to 0, where the result is 256.
        const U16x8 alpha = pixels >> 8;
        const U16x8 weight = __builtin_shufflevector(alpha, alpha, 1, 1, 3, 3, 5, 5, 7, 7) +
                             (__builtin_shufflevector(alpha, alpha, 1, 1, 3, 3, 5, 5, 7, 7) >> 7);
        const U16x8 amount = __builtin_shufflevector(a, a, 0, 0, 1, 1, 2, 2, 3, 3);
        const U16x8 whole = (U16x8)((amount == 256) & (weight == 256)) & 256;
        const U16x8 scaled = ((amount * weight + 128) >> 8) | whole;
        blend::Blend4(out + i, in + i, scaled, pixels & 0xFF, pixels >> 8);
    }
    for (; i < count; ++i)
        out[i] = blend::Blend1(in[i], colours[i], ScaledByAlpha(amounts[i], colours[i]));
}

} // namespace tintwell
