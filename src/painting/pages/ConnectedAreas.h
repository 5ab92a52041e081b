#pragma once

#include <cstdint>
#include <vector>

namespace tintwell {

// Calls visit(q) for each of the 4 neighbours q of pixel p inside a grid of `count` pixels.
template <typename Visit>
void ForEachNeighbour(std::int64_t p, int width, std::int64_t count, Visit&& visit) {
    const std::int64_t x = p % width;
    if (x > 0)
        visit(p - 1);
    if (x + 1 < width)
        visit(p + 1);
    if (p >= width)
        visit(p - width);
    if (p + width < count)
        visit(p + width);
}

// The 4-connected areas of the flagged pixels of a grid, by flood fill: area[p] numbers them from 0
// in the order of their first pixel in memory; unflagged pixels are -1.
struct ConnectedAreas {
    static ConnectedAreas Of(const std::vector<std::uint8_t>& flagged, int width, int height);

    std::vector<std::int32_t> area;
    int count = 0;
};

} // namespace tintwell
