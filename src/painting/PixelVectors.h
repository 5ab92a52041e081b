#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintwell {

// 16-byte vectors (the compiler's vector extensions, so they vectorise at any optimisation level on
// the baseline target) for the brush kernel's inner loops.
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// a < b ? a : b and a > b ? a : b, as single min and max instructions (the compiler does not always
// see them in the selections).
inline F32x4 Min(F32x4 a, F32x4 b) {
#if defined(__SSE2__)
    return (F32x4)_mm_min_ps((__m128)a, (__m128)b);
#else
    return a < b ? a : b;
#endif
}
inline F32x4 Max(F32x4 a, F32x4 b) {
#if defined(__SSE2__)
    return (F32x4)_mm_max_ps((__m128)a, (__m128)b);
#else
    return a > b ? a : b;
#endif
}

// Square roots of four lanes, each exactly as std::sqrt gives it.
inline F32x4 Sqrt(F32x4 v) {
#if defined(__SSE2__)
    return (F32x4)_mm_sqrt_ps((__m128)v);
#else
    return F32x4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Lanes rounded down and up to whole numbers, for values well inside the int range.
inline I32x4 FloorToInt(F32x4 v) {
    const I32x4 i = __builtin_convertvector(v, I32x4);
    return i + (I32x4)(__builtin_convertvector(i, F32x4) > v);
}
inline I32x4 CeilToInt(F32x4 v) {
    const I32x4 i = __builtin_convertvector(v, I32x4);
    return i - (I32x4)(__builtin_convertvector(i, F32x4) < v);
}

// Eight values 0..32767, four from each vector, as 16-bit values in one store.
inline void StoreAmounts8(std::uint16_t* values, I32x4 low, I32x4 high) {
#if defined(__SSE2__)
    // One pack: a shuffle of 16-bit lanes is a lane at a time without SSSE3.
    const auto packed = (U16x8)_mm_packs_epi32((__m128i)low, (__m128i)high);
#else
    const auto packed = __builtin_shufflevector((U16x8)low, (U16x8)high, 0, 2, 4, 6, 8, 10, 12, 14);
#endif
    std::memcpy(values, &packed, sizeof packed);
}

inline U16x8 Load8(const std::uint8_t* bytes) {
    U8x8 v;
    std::memcpy(&v, bytes, sizeof v);
    return __builtin_convertvector(v, U16x8);
}

// Four values in the low lanes, zeros above: one 8-byte load (a zeroed vector with half of it
// copied over would be read back through memory).
inline U16x8 Load4(const std::uint16_t* values) {
    std::uint64_t bits;
    std::memcpy(&bits, values, sizeof bits);
    const U64x2 wide{bits, 0};
    return (U16x8)wide;
}

inline void Store8(std::uint8_t* bytes, U16x8 values) {
    const U8x8 v = __builtin_convertvector(values, U8x8);
    std::memcpy(bytes, &v, sizeof v);
}

inline void Store8(std::uint16_t* values, U16x8 v) {
    std::memcpy(values, &v, sizeof v);
}

} // namespace tintwell
