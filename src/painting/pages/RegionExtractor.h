#pragma once

#include "engine/gfx/TextureBase.h"
#include "painting/pages/LineArt.h"

#include <cstdint>
#include <vector>

namespace tintwell {

struct RegionOptions {
    // Pixels with at least this much ink are line; anti-aliased fringes below it are paper.
    std::uint8_t lineThreshold = 128;
    // Gaps in lines up to this many pixels wide are closed for labelling. Below 0: 1.5 % of the
    // drawing's short side.
    float gapWidth = -1;
    // Areas whose largest inscribed disc is narrower than this (pixels) are not regions of their own.
    float minWidth = 0;
};

struct Region {
    int area = 0;             // pixels, line pixels up to the line's middle included
    engine::RectInt bounds;   // pixel bounds in the drawing, rows counted as the drawing's
    float inscribedWidth = 0; // diameter of the widest disc inside the region's paper
};

// Every pixel of the drawing belongs to exactly one region: labels[y * width + x] indexes regions.
struct RegionMap {
    int width = 0;
    int height = 0;
    std::vector<std::int32_t> labels;
    std::vector<Region> regions;
};

// Splits a line drawing into the areas its lines enclose (docs/painting.md, "Regions"):
// - cores: the paper a disc of the gap width cannot leave without crossing a line (trapped balls),
//   each connected core one region, so a gap narrower than the disc separates like a line;
// - areas too narrow for such a disc but wide enough for the finger, cut off from every core, are
//   regions too; anything narrower joins the line;
// - the rest of the paper goes to the core that reaches it first by a flood that takes the widest
//   paper first, so borders fall on the narrowest point of a gap;
// - a region whose paper a finger cannot hold (a small bump the neighbour's flood went round) joins
//   the neighbour it shares the longest border of paper with;
// - line pixels, and the paper that joined them, go to the nearest region, so each region ends in
//   the middle of its lines.
// Pure: safe on any thread. Regions are numbered in reading order (top row first) of their paper.
// A drawing with no paper wide enough for a region gives no region and every label -1.
RegionMap ExtractRegions(const LineArt& art, const RegionOptions& options);

// For each of `regions` labels, the diameter of the widest disc inside its paper (the pixels with that
// label; a negative label is no one's), bounded by other labels and the grid's edge.
std::vector<float> PaperWidths(const std::vector<std::int32_t>& labels, int width, int height, int regions);

// The gap width used when the options leave it to the drawing.
float DefaultGapWidth(int width, int height);

} // namespace tintwell
