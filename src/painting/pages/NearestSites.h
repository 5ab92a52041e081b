#pragma once

#include <cstdint>
#include <vector>

namespace tintwell {

// The exact Euclidean feature transform of a pixel grid: for every pixel, the nearest pixel flagged
// as a site and the squared distance to it. Linear in the number of pixels (Felzenszwalb and
// Huttenlocher's lower envelope of parabolas, one pass down the columns, one along the rows).
struct NearestSites {
    static constexpr std::int32_t NoSite = -1;
    // Larger than any squared distance inside a grid the codecs accept.
    static constexpr std::int32_t Far = INT32_MAX;

    // `isSite` has width × height flags, row after row; a pixel is its own site at distance 0.
    // With no site at all every pixel is Far, with NoSite.
    static NearestSites Of(const std::vector<std::uint8_t>& isSite, int width, int height);

    std::vector<std::int32_t> squaredDistance;
    std::vector<std::int32_t> site; // index of the nearest site, y * width + x
};

} // namespace tintwell
