#pragma once

#include <cstdint>
#include <cstring>

namespace tintwell {

// 16-byte vectors (the compiler's vector extensions, so they vectorise at any optimisation level on
// the baseline target) for the brush kernel's inner loops.
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U64x2 = std::uint64_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));

// Written as selections so that they become single min and max instructions.
inline F32x4 Min(F32x4 a, F32x4 b) {
    return a < b ? a : b;
}
inline F32x4 Max(F32x4 a, F32x4 b) {
    return a > b ? a : b;
}

// Eight values 0..65535 (already rounded and in range) as 16-bit lanes.
inline void StoreRounded8(std::uint16_t* values, F32x4 low, F32x4 high) {
    const I32x4 a = __builtin_convertvector(low, I32x4), b = __builtin_convertvector(high, I32x4);
    const U16x8 packed = __builtin_shufflevector((U16x8)a, (U16x8)b, 0, 2, 4, 6, 8, 10, 12, 14);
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
