/*
 * Divides a drawing into numbered regions by growing seeds over its paper. Distances to the
 * nearest line pick the seeds, a flood ordered by those distances spreads them, and regions left
 * too narrow are merged into neighbours. These steps rewrite one label grid in place, where a
 * negative label means unclaimed, so their order matters: widths are measured while lines are
 * still unclaimed, and only then do the remaining pixels go to their nearest region. Labels stay
 * dense from 0, since they index the per-region arrays.
 */
#include "painting/pages/RegionExtractor.h"

#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/NearestSites.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tintwell {

namespace {

// A priority queue of pixels over small integer keys, highest first, first in first out within a
// key so that fronts at the same level advance side by side.
class BucketQueue {
public:
    explicit BucketQueue(int keys) : buckets(static_cast<std::size_t>(keys)), heads(buckets.size(), 0) {}
    // The key must lie below the count given to the constructor. Raising top here is what lets Pop
    // search downwards only.
    void Push(int key, std::int32_t pixel) {
        buckets[static_cast<std::size_t>(key)].push_back(pixel);
        top = std::max(top, key);
    }
    // After pushes with keys 4, 4 and 2, the two pixels of key 4 come out in the order they went
    // in, then top steps down past 3 to 2. Returns false, with both outputs untouched, once every
    // bucket is used up.
    bool Pop(std::int32_t& pixel, int& key) {
        while (top >= 0 &&
               heads[static_cast<std::size_t>(top)] == buckets[static_cast<std::size_t>(top)].size()) {
            // The pixels and the read position are reset together, so a later push to this key
            // starts again from position 0.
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
    // The next unread position in each bucket; advancing it avoids shifting the bucket's pixels on
    // every Pop.
    std::vector<std::size_t> heads;
    int top = -1;
};

// Flood levels are half pixels of distance: a squared distance of 13 is about 3.6 pixels and gets
// key 7.
constexpr int KeysPerPixel = 2;

// Numbers the seeds in reading order: cores, and wide areas that hold no core.
int SeedRegions(const std::vector<std::uint8_t>& core, const std::vector<std::uint8_t>& wide, int width,
                int height, std::vector<std::int32_t>& labels) {
    const ConnectedAreas cores = ConnectedAreas::Of(core, width, height);
    const ConnectedAreas wideAreas = ConnectedAreas::Of(wide, width, height);
    std::vector<std::uint8_t> holdsCore(static_cast<std::size_t>(wideAreas.count), 0);
    // Each core pixel is also wide, so its wide area is a valid index here.
    for (std::size_t p = 0; p < core.size(); ++p)
        if (core[p])
            holdsCore[static_cast<std::size_t>(wideAreas.area[p])] = 1;
    std::vector<std::int32_t> coreSeed(static_cast<std::size_t>(cores.count), -1);
    std::vector<std::int32_t> wideSeed(static_cast<std::size_t>(wideAreas.count), -1);
    int seeds = 0;
    // Gives an area its number when the scan first meets it, so numbers follow reading order
    // without holes.
    const auto seedOf = [&seeds](std::int32_t& slot) {
        if (slot < 0)
            slot = seeds++;
        return slot;
    };
    // Rows count from the bottom, so reading order starts at the last one.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            // Wide paper around a core stays unlabelled here and is left to the flood, which may
            // hand it to another core.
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
    // The grid's diagonal bounds the distance between two of its pixels, so a 300 x 400 drawing
    // has a top key of 1001.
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
        // A pixel is labelled when it is pushed, not when it is popped, so it enters the queue at
        // most once and the first front to touch it keeps it. With the level capped, paper of key
        // 20 reached through a neck of key 4 is queued at 4.
        const std::int32_t label = labels[static_cast<std::size_t>(p)];
        ForEachNeighbour(p, width, count, [&](std::int64_t q) {
            if (!line[static_cast<std::size_t>(q)] && labels[static_cast<std::size_t>(q)] < 0) {
                labels[static_cast<std::size_t>(q)] = label;
                queue.Push(std::min(level, keyOf(q)), static_cast<std::int32_t>(q));
            }
        });
    };
    // The seeds are collected before any spreading, because spread writes labels: in a single
    // pass, pixels just claimed would be taken for seeds and spread ahead of their level.
    std::vector<std::int64_t> seeds;
    for (std::int64_t p = 0; p < count; ++p)
        if (labels[static_cast<std::size_t>(p)] >= 0)
            seeds.push_back(p);
    for (std::int64_t p : seeds)
        spread(p, topKey);
    std::int32_t p = 0;
    int level = 0;
    // Paper that no front can reach keeps its negative label.
    while (queue.Pop(p, level))
        spread(p, level);
}

std::size_t Index(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// A region a finger cannot hold (a bump of wide paper that the flood of a neighbour went round)
// joins the neighbour it shares the longest border of paper with. Renumbers the regions in reading
// order and gives their count.
int MergeNarrowRegions(std::vector<std::int32_t>& labels, const std::vector<float>& widths, float minWidth,
                       int width, int height) {
    const int regions = static_cast<int>(widths.size());
    std::vector<int> narrow;
    for (int r = 0; r < regions; ++r)
        if (widths[static_cast<std::size_t>(r)] < minWidth)
            narrow.push_back(r);
    std::vector<std::int32_t> parent(static_cast<std::size_t>(regions));
    for (int r = 0; r < regions; ++r)
        parent[static_cast<std::size_t>(r)] = r;
    if (!narrow.empty()) {
        // The narrowest regions choose first; equal widths keep the order of their numbers.
        std::stable_sort(narrow.begin(), narrow.end(), [&](int a, int b) {
            return widths[static_cast<std::size_t>(a)] < widths[static_cast<std::size_t>(b)];
        });
        std::vector<std::map<std::int32_t, int>> border(static_cast<std::size_t>(regions));
        // Line pixels have negative labels and are skipped, so regions with only a line between
        // them share no border.
        const auto touch = [&](std::int32_t a, std::int32_t b) {
            if (a >= 0 && b >= 0 && a != b) {
                ++border[static_cast<std::size_t>(a)][b];
                ++border[static_cast<std::size_t>(b)][a];
            }
        };
        // Looking only right and up counts each adjoining pair of pixels once.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (x + 1 < width)
                    touch(labels[Index(x, y, width)], labels[Index(x + 1, y, width)]);
                if (y + 1 < height)
                    touch(labels[Index(x, y, width)], labels[Index(x, y + 1, width)]);
            }
        // Follows parents to the region that stands for the merged group, shortening the path on
        // the way.
        const auto find = [&](std::int32_t r) {
            while (parent[static_cast<std::size_t>(r)] != r)
                r = parent[static_cast<std::size_t>(r)] =
                    parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(r)])];
            return r;
        };
        // Border lengths are those from before any merge, and neighbours already in the same group
        // are passed over. With borders of 5 to region 2 and 9 to region 3, the region joins 3, or
        // 2 if it is already grouped with 3. Equal lengths go to the lower number, and a region
        // without a paper neighbour stays as it is.
        for (int r : narrow) {
            std::int32_t best = -1;
            int longest = 0;
            for (const auto& [neighbour, length] : border[static_cast<std::size_t>(r)])
                if (find(neighbour) != find(r) && length > longest) {
                    best = neighbour;
                    longest = length;
                }
            if (best >= 0)
                parent[static_cast<std::size_t>(find(r))] = find(best);
        }
        // Points each region straight at its group, since the renumbering below reads parent only
        // once.
        for (int r = 0; r < regions; ++r)
            parent[static_cast<std::size_t>(r)] = find(r);
    }
    // Needed even when nothing merged: merging leaves holes in the numbers, and the flood may have
    // carried a region's paper above its seed, which changes the reading order.
    std::vector<std::int32_t> number(static_cast<std::size_t>(regions), -1);
    int next = 0;
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            std::int32_t& label = labels[Index(x, y, width)];
            if (label < 0)
                continue;
            std::int32_t& n = number[static_cast<std::size_t>(parent[static_cast<std::size_t>(label)])];
            if (n < 0)
                n = next++;
            label = n;
        }
    return next;
}

} // namespace

// Marks the pixels where a label meets another one, then takes twice the largest distance to such
// a pixel. In a long band seven pixels across between two lines, the outer pixels are edge and the
// middle one lies 3 away, giving 6. A region made only of edge pixels gets 0.
std::vector<float> PaperWidths(const std::vector<std::int32_t>& labels, int width, int height, int regions) {
    std::vector<std::uint8_t> edge(labels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::int32_t label = labels[Index(x, y, width)];
            edge[Index(x, y, width)] = label < 0 || (x > 0 && labels[Index(x - 1, y, width)] != label) ||
                                       (x + 1 < width && labels[Index(x + 1, y, width)] != label) ||
                                       (y > 0 && labels[Index(x, y - 1, width)] != label) ||
                                       (y + 1 < height && labels[Index(x, y + 1, width)] != label);
        }
    const std::vector<std::int32_t> toEdge = NearestSites::Of(edge, width, height).squaredDistance;
    std::vector<float> widths(static_cast<std::size_t>(regions), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t p = Index(x, y, width);
            if (labels[p] < 0 || edge[p])
                continue;
            // The grid's rim is not marked as edge, so this limit keeps a disc from reaching
            // outside; a pixel in column 0 gets at most 1.
            const float border = static_cast<float>(std::min({x + 1, y + 1, width - x, height - y}));
            const float radius = std::min(std::sqrt(static_cast<float>(toEdge[p])), border);
            float& w = widths[static_cast<std::size_t>(labels[p])];
            w = std::max(w, 2 * radius);
        }
    return widths;
}

// An 800 x 600 drawing gets 9 pixels.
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
    // Radii are squared to compare with squared distances. With a gap of 9 and a minimum width of
    // 6 the limits are 20.25 and 9, so paper 4 pixels from a line (16) is wide but no core, and
    // paper 5 away (25) is both.
    const double gapRadius2 = gap * gap / 4, fingerRadius2 = double(options.minWidth) * options.minWidth / 4;
    std::vector<std::uint8_t> wide(count), core(count);
    for (std::size_t p = 0; p < count; ++p) {
        wide[p] = !line[p] && squaredDistance[p] >= fingerRadius2;
        core[p] = wide[p] && squaredDistance[p] > gapRadius2;
    }
    const int seeds = SeedRegions(core, wide, width, height, map.labels);
    // Without a seed there is no labelled pixel to be nearest to, so the steps below could not
    // run.
    if (seeds == 0)
        return map;
    Flood(line, squaredDistance, width, height, map.labels);
    const int regions = MergeNarrowRegions(map.labels, PaperWidths(map.labels, width, height, seeds),
                                           options.minWidth, width, height);
    // Measured again because merging changed both the numbers and the shapes, and before lines are
    // handed out so that only paper counts.
    const std::vector<float> widths = PaperWidths(map.labels, width, height, regions);

    map.regions.resize(static_cast<std::size_t>(regions));
    // A snapshot: the loop below fills in labels, but it copies them only from pixels marked here,
    // whose labels no longer change.
    std::vector<std::uint8_t> labelled(count);
    for (std::size_t p = 0; p < count; ++p)
        labelled[p] = map.labels[p] >= 0;
    // Line pixels, and paper too narrow for a region, go to the nearest region: the middle of a
    // line becomes the border between the regions on either side of it.
    const NearestSites nearest = NearestSites::Of(labelled, width, height);
    // The bounds start inverted so that a region's first pixel sets them; each region has one, as
    // its number was given at a pixel.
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
        // Both ends are inclusive: columns 3 to 7 make a width of 5.
        map.regions[r].bounds = {x0[r], y0[r], x1[r] - x0[r] + 1, y1[r] - y0[r] + 1};
        map.regions[r].inscribedWidth = widths[r];
    }
    return map;
}

} // namespace tintwell
