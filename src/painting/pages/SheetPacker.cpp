/*
 * Places boxes in a bin by keeping a list of the free rectangles that remain, which may overlap
 * one another. PackBoxes takes the boxes from the tallest down and picks a free rectangle for
 * each; Split then cuts the taken area out of the list before the next box. One box without a
 * place ends the whole attempt.
 */
#include "painting/pages/SheetPacker.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace tintwell {

namespace {

struct Free {
    int x, y, w, h;
    bool Contains(const Free& o) const {
        return x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h;
    }
    friend bool operator==(const Free&, const Free&) = default;
};

// The free rectangles left once the box (x, y, w, h) is taken, none inside another.
std::vector<Free> Split(const std::vector<Free>& free, int x, int y, int w, int h) {
    std::vector<Free> out;
    for (const Free& f : free) {
        if (x >= f.x + f.w || x + w <= f.x || y >= f.y + f.h || y + h <= f.y) {
            out.push_back(f);
            continue;
        }
        // Each strip keeps the full height or width of f, so strips overlap: a 4x3 box in the
        // corner of a 10x10 rectangle leaves 6x10 beside it and 10x7 above it.
        if (x > f.x)
            out.push_back({f.x, f.y, x - f.x, f.h});
        if (x + w < f.x + f.w)
            out.push_back({x + w, f.y, f.x + f.w - x - w, f.h});
        if (y > f.y)
            out.push_back({f.x, f.y, f.w, y - f.y});
        if (y + h < f.y + f.h)
            out.push_back({f.x, y + h, f.w, f.y + f.h - y - h});
    }
    std::vector<Free> pruned;
    for (std::size_t i = 0; i < out.size(); ++i) {
        bool inside = false;
        // Equal rectangles contain each other, so the lower index decides which one stays; without
        // that test both would go.
        for (std::size_t j = 0; j < out.size() && !inside; ++j)
            inside = i != j && out[j].Contains(out[i]) && (!(out[j] == out[i]) || j < i);
        if (!inside)
            pruned.push_back(out[i]);
    }
    return pruned;
}

} // namespace

std::optional<std::vector<BoxPlace>> PackBoxes(const std::vector<BoxSize>& sizes, int binWidth, int binHeight,
                                               int gap) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(sizes[b].height, sizes[b].width) < std::tie(sizes[a].height, sizes[a].width);
    });
    // The border's gap is taken off at the left and bottom here, while each box carries a gap on
    // its right and top: in a bin of 100 with a gap of 2, a box 96 wide needs 98 and just fits.
    std::vector<Free> free{{gap, gap, binWidth - gap, binHeight - gap}};
    std::vector<BoxPlace> placed(sizes.size());
    for (std::size_t i : order) {
        const int w = sizes[i].width + gap, h = sizes[i].height + gap;
        const Free* best = nullptr;
        for (const Free& f : free)
            if (w <= f.w && h <= f.h &&
                (!best || std::make_pair(f.x + w, f.y + h) < std::make_pair(best->x + w, best->y + h)))
                best = &f;
        if (!best)
            return std::nullopt;
        placed[i] = {best->x, best->y};
        // best points into the old list, so it must not be used after this assignment.
        free = Split(free, best->x, best->y, w, h);
    }
    return placed;
}

} // namespace tintwell
