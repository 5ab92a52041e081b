/*
 * Labels connected flagged pixels by scanning the grid in memory order and flooding from each one
 * that has no label yet. The flood uses its own stack instead of recursion, so a large area cannot
 * exhaust the call stack.
 */
#include "painting/pages/ConnectedAreas.h"

namespace tintwell {

ConnectedAreas ConnectedAreas::Of(const std::vector<std::uint8_t>& flagged, int width, int height) {
    ConnectedAreas result;
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    result.area.assign(static_cast<std::size_t>(count), -1);
    std::vector<std::int64_t> stack;
    for (std::int64_t start = 0; start < count; ++start) {
        if (!flagged[static_cast<std::size_t>(start)] || result.area[static_cast<std::size_t>(start)] >= 0)
            continue;
        const std::int32_t id = result.count++;
        result.area[static_cast<std::size_t>(start)] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::int64_t p = stack.back();
            stack.pop_back();
            ForEachNeighbour(p, width, count, [&](std::int64_t q) {
                if (flagged[static_cast<std::size_t>(q)] && result.area[static_cast<std::size_t>(q)] < 0) {
                    // Labelled when pushed, not when popped, so a pixel reached from several
                    // neighbours enters the stack once.
                    result.area[static_cast<std::size_t>(q)] = id;
                    stack.push_back(q);
                }
            });
        }
    }
    return result;
}

} // namespace tintwell
