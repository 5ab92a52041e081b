#pragma once

#include <cstdint>
#include <vector>

namespace tintwell {

// The 4-connected areas of the flagged pixels of a grid, by flood fill: area[p] numbers them from 0
// in the order of their first pixel in memory; unflagged pixels are -1.
struct ConnectedAreas {
    static ConnectedAreas Of(const std::vector<std::uint8_t>& flagged, int width, int height);

    std::vector<std::int32_t> area;
    int count = 0;
};

} // namespace tintwell
