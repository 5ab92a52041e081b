#pragma once

#include <cstdint>

namespace tintwell {

// Writes `count` pixels of `out`: each is `in` blended towards the colour (or towards the matching
// pixel of `colours`, whose alpha then scales the amount) by its amount, 0..256. The alpha of `in`
// is kept: the layer's alpha is the part's shape, and paint must never change it. `out` and `in`
// may be the same row.
void BlendTowardsColour(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                        std::uint32_t colour);
void BlendTowardsPixels(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count,
                        const std::uint32_t* colours);

} // namespace tintwell
