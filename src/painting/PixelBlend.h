#pragma once

#include <cstdint>

namespace tintwell {

// Blends `source`'s colour over `destination` by `amount` (0..256) and keeps the destination's alpha:
// the layer's alpha is the part's shape, and paint must never change it. Red and blue, then green
// and alpha, are blended two lanes at a time in one word.
inline std::uint32_t BlendKeepAlpha(std::uint32_t destination, std::uint32_t source, std::uint32_t amount) {
    const std::uint32_t keep = 256 - amount;
    const std::uint32_t drb = destination & 0x00FF00FFu;
    const std::uint32_t dga = (destination >> 8) & 0x00FF00FFu;
    const std::uint32_t srb = source & 0x00FF00FFu;
    const std::uint32_t sga = ((source >> 8) & 0x000000FFu) | (dga & 0x00FF0000u);
    const std::uint32_t rb = ((srb * amount + drb * keep + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ga = ((sga * amount + dga * keep + 0x00800080u) >> 8) & 0x00FF00FFu;
    return rb | (ga << 8);
}

} // namespace tintwell
