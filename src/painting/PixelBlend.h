#pragma once

#include "painting/PixelVectors.h"

#include <cstdint>
#include <cstring>

namespace tintwell {

namespace blend {

// Four pixels as eight 16-bit lanes: the low bytes are red and blue, the high bytes green and alpha.
// Each channel becomes (source × a + pixel × (256 − a) + 128) / 256; the alpha lanes get a = 0, so
// the pixel's alpha comes out unchanged. The pixels are read from `in`.
inline U16x8 Blended4(const std::uint32_t* in, U16x8 a, U16x8 sourceRb, U16x8 sourceGa) {
    const U16x8 lowBytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const U16x8 greenLanes{0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0, 0xFFFF, 0};
    U16x8 pixels;
    std::memcpy(&pixels, in, sizeof pixels);
    const U16x8 rb = pixels & lowBytes, ga = pixels >> 8;
    const U16x8 aGa = a & greenLanes;
    // As pixel × 256 + (source − pixel) × a: one product a lane, wrapping in 16 bits on the way to a
    // sum that ends in range, so the same as the formula's.
    const U16x8 outRb = ((pixels << 8) + (sourceRb - rb) * a + 128) >> 8;
    const U16x8 outGa = ((pixels & ~lowBytes) + (sourceGa - ga) * aGa + 128) & ~lowBytes;
    return outRb | outGa;
}

inline void Blend4(std::uint32_t* out, const std::uint32_t* in, U16x8 a, U16x8 sourceRb, U16x8 sourceGa) {
    const U16x8 result = Blended4(in, a, sourceRb, sourceGa);
    std::memcpy(out, &result, sizeof result);
}

inline std::uint32_t Blend1(std::uint32_t pixel, std::uint32_t source, std::uint32_t amount) {
    std::uint32_t out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t p = (pixel >> shift) & 0xFFu, s = (source >> shift) & 0xFFu;
        out |= ((s * amount + p * (256 - amount) + 128) >> 8) << shift;
    }
    return out;
}

// Each of four amounts in both lanes of its pixel.
inline U16x8 AmountLanes(const std::uint16_t* amounts) {
    const U16x8 a = Load4(amounts);
    return __builtin_shufflevector(a, a, 0, 0, 1, 1, 2, 2, 3, 3);
}

} // namespace blend

// Writes `count` pixels of `out`: each is `in` blended towards the colour by its amount, 0..256. The
// alpha of `in` is kept: the layer's alpha is the part's shape, and paint must never change it. `out`
// and `in` may be the same row. Inline, with the colour's lanes made once, as it runs for every row
// of a stamp.
class BlendTowardsColour {
public:
    explicit BlendTowardsColour(std::uint32_t colour) : colour_(colour) {
        U16x8 source;
        const std::uint32_t four[4] = {colour, colour, colour, colour};
        std::memcpy(&source, four, sizeof source);
        rb_ = source & 0xFF;
        ga_ = source >> 8;
    }

    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts,
                    int count) const {
        int i = 0;
        // Every block goes through the same arithmetic: tests for blocks of all or none of the colour
        // cost more in mispredicted branches along a stamp's edge than they save inside it.
        for (; i + 8 <= count; i += 8) {
            U16x8 a;
            std::memcpy(&a, amounts + i, sizeof a);
            // Each pixel's amount in both of its lanes: plain unpacks.
            blend::Blend4(out + i, in + i, __builtin_shufflevector(a, a, 0, 0, 1, 1, 2, 2, 3, 3), rb_, ga_);
            blend::Blend4(out + i + 4, in + i + 4, __builtin_shufflevector(a, a, 4, 4, 5, 5, 6, 6, 7, 7), rb_,
                          ga_);
        }
        if (i + 4 <= count) {
            blend::Blend4(out + i, in + i, blend::AmountLanes(amounts + i), rb_, ga_);
            i += 4;
        }
        for (; i < count; ++i)
            out[i] = blend::Blend1(in[i], colour_, amounts[i]);
    }

    // Four pixels in place, their amounts in the low halves of `amounts`' lanes.
    void Blend4(std::uint32_t* pixels, U32x4 amounts) const {
        blend::Blend4(pixels, pixels, (U16x8)(amounts | (amounts << 16)), rb_, ga_);
    }

private:
    std::uint32_t colour_;
    U16x8 rb_, ga_;
};

namespace blend {

// Writes `count` pixels of `out`, four at a time, each four made by block(in, amounts, colours) from
// the same offset into the three rows. A row that is not a whole number of fours ends in a four that
// overlaps the one before it, made before any pixel is written (`out` may be `in`); fewer than four go
// through a four on the stack, with no amount past them.
template <typename Block>
inline void InFours(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts,
                    const std::uint32_t* colours, int count, const Block& block) {
    if (count < 4) {
        std::uint32_t pixels[4] = {}, paint[4] = {};
        std::uint16_t some[4] = {};
        for (int i = 0; i < count; ++i)
            pixels[i] = in[i], paint[i] = colours[i], some[i] = amounts[i];
        const U16x8 result = block(pixels, some, paint);
        std::memcpy(pixels, &result, sizeof result);
        for (int i = 0; i < count; ++i)
            out[i] = pixels[i];
        return;
    }
    const int last = count - 4;
    const U16x8 lastFour = block(in + last, amounts + last, colours + last);
    for (int i = 0; i < last; i += 4) {
        const U16x8 result = block(in + i, amounts + i, colours + i);
        std::memcpy(out + i, &result, sizeof result);
    }
    std::memcpy(out + last, &lastFour, sizeof lastFour);
}

} // namespace blend

// As BlendTowardsColour, towards the matching pixel of `colours`, whose alpha then scales the amount.
inline void BlendTowardsPixels(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts,
                               int count, const std::uint32_t* colours) {
    blend::InFours(out, in, amounts, colours, count,
                   [](const std::uint32_t* in, const std::uint16_t* amounts, const std::uint32_t* colours) {
                       U16x8 pixels;
                       std::memcpy(&pixels, colours, sizeof pixels);
                       // Each amount × (alpha + alpha / 128) / 256 in both lanes of its pixel (the alpha
                       // is the high byte of every odd lane). In 16 bits only 256 × 256 overflows, to 0,
                       // where the result is 256.
                       const U16x8 high = pixels >> 8;
                       const U16x8 alpha = __builtin_shufflevector(high, high, 1, 1, 3, 3, 5, 5, 7, 7);
                       const U16x8 weight = alpha + (alpha >> 7);
                       const U16x8 amount = blend::AmountLanes(amounts);
                       const U16x8 whole = (U16x8)((amount == 256) & (weight == 256)) & 256;
                       const U16x8 scaled = ((amount * weight + 128) >> 8) | whole;
                       return blend::Blended4(in, scaled, pixels & 0xFF, pixels >> 8);
                   });
}

// BlendTowardsPixels where every colour is opaque, which leaves each amount as it is.
inline void BlendTowardsOpaquePixels(std::uint32_t* out, const std::uint32_t* in,
                                     const std::uint16_t* amounts, int count, const std::uint32_t* colours) {
    blend::InFours(out, in, amounts, colours, count,
                   [](const std::uint32_t* in, const std::uint16_t* amounts, const std::uint32_t* colours) {
                       U16x8 pixels;
                       std::memcpy(&pixels, colours, sizeof pixels);
                       return blend::Blended4(in, blend::AmountLanes(amounts), pixels & 0xFF, pixels >> 8);
                   });
}

} // namespace tintwell
