/*
 * Collects frame times in a scene system that Of creates on first use, and condenses them into a
 * summary on Take. Sorting once serves the percentiles, the maximum and the slow-frame count.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double RefreshMs = 1000.0 / 60.0;

// The nearest-rank percentile of sorted times: the smallest time at least `percent` % of frames
// stay within.
double Percentile(const std::vector<double>& sorted, double percent) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    // With 60 frames, p50 has rank 30 and reads index 29; p99 rounds 59.4 up to 60 and reads index
    // 59, the slowest. The list must not be empty, which Take ensures.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

FrameStats& FrameStats::Of(Scene& scene) {
    if (auto* stats = scene.GetSystem<FrameStats>())
        return *stats;
    return scene.AddSystem(std::make_unique<FrameStats>());
}

FrameStats::Summary FrameStats::Take() {
    std::vector<double> sorted;
    // The swap leaves times_ empty for the next period.
    sorted.swap(times_);
    Summary summary;
    if (sorted.empty())
        return summary;
    std::sort(sorted.begin(), sorted.end());
    summary.frames = static_cast<int>(sorted.size());
    summary.p50Ms = Percentile(sorted, 50);
    summary.p99Ms = Percentile(sorted, 99);
    summary.maxMs = sorted.back();
    summary.over16ms =
        static_cast<int>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), RefreshMs));
    return summary;
}

} // namespace engine
