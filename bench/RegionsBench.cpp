// Region extraction, one thread, as a ratio of the floor: a plain 4-connected flood-fill labelling
// of the same line art's paper (threshold and label, nothing else), timed in the same run.
#include "engine/io/PngCodec.h"
#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/PageBuilder.h"
#include "painting/pages/PageLayout.h"
#include "painting/pages/RegionExtractor.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A 2048 x 2048 page of line art: rings, boxes with gaps and wavy bands, 8 pixels wide with
// anti-aliased edges. Deterministic: arithmetic only.
tintwell::LineArt BusyPage() {
    constexpr int side = 2048;
    tintwell::LineArt art{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side, 0)};
    const auto ink = [&](double distance, int x, int y) {
        // Full ink up to 3.5 pixels from the centre line, none from 4.5 on, and a linear edge
        // between: a distance of 4 gives 0.5, stored as 128. At half coverage the line is
        // therefore 8 pixels wide.
        const double coverage = std::clamp(4.5 - distance, 0.0, 1.0);
        std::uint8_t& v = art.ink[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)];
        // Keeping the larger value lets shapes cross without one erasing another, whatever the
        // order of the calls.
        v = std::max(v, static_cast<std::uint8_t>(std::lround(coverage * 255)));
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Offsets from the centre of a 256-pixel cell, from -128 to 127; rings and boxes
            // alternate over the cells like a chessboard.
            const int cx = x % 256 - 128, cy = y % 256 - 128;
            const bool ring = ((x / 256) + (y / 256)) % 2 == 0;
            if (ring)
                ink(std::abs(std::hypot(cx, cy) - 90.0), x, y);
            else if (!(cy > 90 && std::abs(cx) < 8)) // a box with a gap in its top
                ink(std::abs(std::max(std::abs(cx), std::abs(cy)) - 95.0), x, y);
            // The distance is taken vertically, so the band gets thinner across its stroke where
            // the sine is steep.
            ink(std::abs(y - 1024 - 300 * std::sin(x / 180.0)), x, y);
            ink(std::abs(x - 40.0), x, y);
        }
    return art;
}

// The outline of a shipped page at page layout: real line art at its real size.
tintwell::LineArt ShippedPage(const std::string& name) {
    // A file that does not open gives an empty vector here; for the JSON, the parse then throws.
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    };
    const std::string pages = std::string(TINTWELL_ASSETS_DIR) + "/pages/";
    const std::vector<std::uint8_t> json = read(pages + name + ".json");
    const tintwell::PageLayout page = tintwell::PageLayout::Of(
        nlohmann::ordered_json::parse(json), engine::DecodePng(read(pages + name + ".png")));
    return {page.width, page.height, page.ink};
}

// Ink of 127 counts as paper and 128 as line. Returning the count gives the caller a result to
// keep alive, so the labelling cannot be optimised away.
int FloodFillLabelling(const tintwell::LineArt& art) {
    std::vector<std::uint8_t> paper(art.ink.size());
    for (std::size_t p = 0; p < paper.size(); ++p)
        paper[p] = art.ink[p] < 128;
    return tintwell::ConnectedAreas::Of(paper, art.width, art.height).count;
}

// The median of five runs, so that one or two slow runs do not move the floor.
double FloorSeconds(const tintwell::LineArt& art) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(FloodFillLabelling(art));
        runs.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// The floor is timed first, outside the benchmark loop, on the same art. The scale only sets the
// minimum region width passed to the extractor; the floor does not depend on it.
void Extract(benchmark::State& state, const tintwell::LineArt& art, float pixelsPerUnit) {
    const tintwell::RegionOptions options{.minWidth = tintwell::FingerWidthPixels(pixelsPerUnit)};
    const double floor = FloorSeconds(art);
    std::size_t regions = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        regions = tintwell::ExtractRegions(art, options).regions.size();
    const double seconds =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    // Mean extraction time over the floor, so lower is better: 100 ms against a floor of 20 ms
    // gives 5.
    state.counters["vs_flood_fill"] = seconds / floor;
    state.counters["flood_fill_ms"] = floor * 1000;
    state.counters["regions"] = static_cast<double>(regions);
    state.counters["megapixels"] = art.width * art.height / 1e6;
}

void BM_ExtractRegions2048(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count; the
    // static builds the page once and keeps it out of the timing.
    static const tintwell::LineArt art = BusyPage();
    Extract(state, art, 150);
}

void BM_ExtractRegionsShippedPage(benchmark::State& state) {
    // Static for the same reason: the page is read, decoded and laid out once, before the timing
    // in Extract starts.
    static const tintwell::LineArt art = ShippedPage("Space-Astronaut");
    Extract(state, art, 140);
}

} // namespace

BENCHMARK(BM_ExtractRegions2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtractRegionsShippedPage)->Unit(benchmark::kMillisecond);
