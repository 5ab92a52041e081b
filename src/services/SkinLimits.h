#pragma once

#include "engine/io/DecodeLimits.h"

#include <cstddef>

namespace tintwell {

// What a downloaded skin may cost: its bytes on the wire and its decoded size. Skins are button
// pictures; anything near these is a mistake or an attack.
struct SkinLimits {
    static constexpr std::size_t MaxDownloadBytes = std::size_t{8} << 20;
    static constexpr int MaxSide = 2048;
    static constexpr engine::DecodeLimits Decode{MaxSide, MaxSide, std::int64_t{MaxSide} * MaxSide};
    // A cached PNG of the largest picture, stored fast rather than small, with room to spare.
    static constexpr std::size_t MaxCachedBytes = std::size_t{40} << 20;
};

} // namespace tintwell
