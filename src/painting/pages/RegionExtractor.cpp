#include "painting/pages/RegionExtractor.h"

#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/NearestSites.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

namespace {

// A priority queue of pixels over small integer keys, highest first, first in first out within a
// key so that fronts at the same level advance side by side.
class BucketQueue {
public:
    explicit BucketQueue(int keys) : buckets(static_cast<std::size_t>(keys)), heads(buckets.size(), 0) {}
    void Push(int key, std::int32_t pixel) {
        buckets[static_cast<std::size_t>(key)].push_back(pixel);
        top = std::max(top, key);
    }
    bool Pop(std::int32_t& pixel, int& key) {
        while (top >= 0 &&
               heads[static_cast<std::size_t>(top)] == buckets[static_cast<std::size_t>(top)].size()) {
            buckets[static_cast<std::size_t>(top)].clear();
            heads[static_cast<std::size_t>(top)] = 0;
            --top;
        }
        if (top < 0)
            return false;
        key = top;
        pixel = buckets[static_cast<std::size_t>(top)][heads[static_cast<std::size_t>(top)]++];
        return true;
    }

private:
    std::vector<std::vector<std::int32_t>> buckets;
    std::vector<std::size_t> heads;
    int top = -1;
};

constexpr int KeysPerPixel = 2;

// Numbers the seeds in reading order: cores, and wide areas that hold no core.
int SeedRegions(const std::vector<std::uint8_t>& core, const std::vector<std::uint8_t>& wide, int width,
                int height, std::vector<std::int32_t>& labels) {
    const ConnectedAreas cores = ConnectedAreas::Of(core, width, height);
    const ConnectedAreas wideAreas = ConnectedAreas::Of(wide, width, height);
    std::vector<std::uint8_t> holdsCore(static_cast<std::size_t>(wideAreas.count), 0);
    for (std::size_t p = 0; p < core.size(); ++p)
        if (core[p])
            holdsCore[static_cast<std::size_t>(wideAreas.area[p])] = 1;
    std::vector<std::int32_t> coreSeed(static_cast<std::size_t>(cores.count), -1);
    std::vector<std::int32_t> wideSeed(static_cast<std::size_t>(wideAreas.count), -1);
    int seeds = 0;
    const auto seedOf = [&seeds](std::int32_t& slot) {
        if (slot < 0)
            slot = seeds++;
        return slot;
    };
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if (core[p])
                labels[p] = seedOf(coreSeed[static_cast<std::size_t>(cores.area[p])]);
            else if (wide[p] && !holdsCore[static_cast<std::size_t>(wideAreas.area[p])])
                labels[p] = seedOf(wideSeed[static_cast<std::size_t>(wideAreas.area[p])]);
        }
    return seeds;
}

// Grows the seeds over the paper, widest paper first.
void Flood(const std::vector<std::uint8_t>& line, const std::vector<std::int32_t>& squaredDistance, int width,
           int height, std::vector<std::int32_t>& labels) {
    const std::int64_t count = static_cast<std::int64_t>(width) * height;
    const double longest = std::hypot(width, height);
    const int topKey = static_cast<int>(longest * KeysPerPixel) + 1;
    const auto keyOf = [&](std::int64_t p) {
        const std::int32_t d2 = squaredDistance[static_cast<std::size_t>(p)];
        return d2 == NearestSites::Far ? topKey
                                       : std::min(topKey, static_cast<int>(std::sqrt(d2) * KeysPerPixel));
    };
    BucketQueue queue(topKey + 1);
    // A front that has crossed a neck waits at the neck's level: what lies beyond, however wide,
    // goes to the fronts still at higher levels first.
    const auto spread = [&](std::int64_t p, int level) {
        const std::int32_t label = labels[static_cast<std::size_t>(p)];
        const std::int64_t x = p % width;
        const auto reach = [&](std::int64_t q) {
            if (!line[static_cast<std::size_t>(q)] && labels[static_cast<std::size_t>(q)] < 0) {
                labels[static_cast<std::size_t>(q)] = label;
                queue.Push(std::min(level, keyOf(q)), static_cast<std::int32_t>(q));
            }
        };
        if (x > 0)
            reach(p - 1);
        if (x + 1 < width)
            reach(p + 1);
        if (p >= width)
            reach(p - width);
        if (p + width < count)
            reach(p + width);
    };
    std::vector<std::int64_t> seeds;
    for (std::int64_t p = 0; p < count; ++p)
        if (labels[static_cast<std::size_t>(p)] >= 0)
            seeds.push_back(p);
    for (std::int64_t p : seeds)
        spread(p, topKey);
    std::int32_t p = 0;
    int level = 0;
    while (queue.Pop(p, level))
        spread(p, level);
}

} // namespace

float DefaultGapWidth(int width, int height) {
    return 0.015f * static_cast<float>(std::min(width, height));
}

RegionMap ExtractRegions(const LineArt& art, const RegionOptions& options) {
    const int width = art.width, height = art.height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    RegionMap map;
    map.width = width;
    map.height = height;
    map.labels.assign(count, -1);

    std::vector<std::uint8_t> line(count);
    for (std::size_t p = 0; p < count; ++p)
        line[p] = art.ink[p] >= options.lineThreshold;
    const std::vector<std::int32_t> squaredDistance = NearestSites::Of(line, width, height).squaredDistance;

    const double gap = options.gapWidth < 0 ? DefaultGapWidth(width, height) : options.gapWidth;
    const double gapRadius2 = gap * gap / 4, fingerRadius2 = double(options.minWidth) * options.minWidth / 4;
    std::vector<std::uint8_t> wide(count), core(count);
    for (std::size_t p = 0; p < count; ++p) {
        wide[p] = !line[p] && squaredDistance[p] >= fingerRadius2;
        core[p] = wide[p] && squaredDistance[p] > gapRadius2;
    }
    const int regions = SeedRegions(core, wide, width, height, map.labels);
    if (regions == 0)
        return map;
    Flood(line, squaredDistance, width, height, map.labels);

    map.regions.resize(static_cast<std::size_t>(regions));
    std::vector<std::int32_t> widest(static_cast<std::size_t>(regions), 0);
    std::vector<std::uint8_t> labelled(count);
    for (std::size_t p = 0; p < count; ++p) {
        labelled[p] = map.labels[p] >= 0;
        if (labelled[p]) {
            std::int32_t& w = widest[static_cast<std::size_t>(map.labels[p])];
            w = std::max(w, squaredDistance[p]);
        }
    }
    // Line pixels, and paper too narrow for a region, go to the nearest region: the middle of a
    // line becomes the border between the regions on either side of it.
    const NearestSites nearest = NearestSites::Of(labelled, width, height);
    std::vector<int> x0(static_cast<std::size_t>(regions), width), y0(x0.size(), height), x1(x0.size(), -1),
        y1(x0.size(), -1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if (!labelled[p])
                map.labels[p] = map.labels[static_cast<std::size_t>(nearest.site[p])];
            const std::size_t r = static_cast<std::size_t>(map.labels[p]);
            ++map.regions[r].area;
            x0[r] = std::min(x0[r], x);
            y0[r] = std::min(y0[r], y);
            x1[r] = std::max(x1[r], x);
            y1[r] = std::max(y1[r], y);
        }
    for (std::size_t r = 0; r < map.regions.size(); ++r) {
        map.regions[r].bounds = {x0[r], y0[r], x1[r] - x0[r] + 1, y1[r] - y0[r] + 1};
        map.regions[r].inscribedWidth = widest[r] == NearestSites::Far
                                            ? static_cast<float>(std::hypot(width, height))
                                            : 2 * std::sqrt(static_cast<float>(widest[r]));
    }
    return map;
}

} // namespace tintwell
