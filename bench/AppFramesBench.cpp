// Drawn frames of the whole app through the scenarios a child goes through, each frame's time as a
// ratio of the floor of a full redraw (a full-screen clear and one full-screen copy) in the same run.
#include "AppHarness.h"
#include "FrameReference.h"
#include "engine/platform/ResidentMemory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace bench::steps;

constexpr int Width = 1280;
constexpr int Height = 800;

constexpr const char* Paint = R"([{"drag_over": "Animals-Cat", "steps": 30, "seconds": 0.5}])";
constexpr const char* Done = R"([{"tap": "DoneButton"}, {"wait": 1.5}])";
// The same drag on the screen, across the page's middle, whatever the zoom.
constexpr const char* PaintAcross =
    R"([{"drag": {"from": [330, 420], "to": [730, 380], "steps": 30, "seconds": 0.5}}, {"frames": 2}])";
// A quick stroke of the default brush (Crayon, a turning stamp) across the page.
constexpr const char* QuickStroke =
    R"([{"drag": {"from": [300, 300], "to": [850, 600], "steps": 10, "seconds": 0.15}}, {"frames": 2}])";
constexpr const char* ZoomInSixTimes = R"([{"wheel": {"x": 530, "y": 400, "delta": 9}}, {"frames": 2}])";
constexpr const char* ZoomToFit = R"([{"tap": "ZoomFitButton"}, {"frames": 2}])";
// From 6× to 2.4×: the page's magnification changes at every frame.
constexpr const char* PinchOut =
    R"([{"pinch": {"center": [530, 400], "from": 300, "to": 120, "steps": 30}}])";

// Steps run once before measuring, steps before each measured part (not measured), the measured
// part, and steps after it that bring the app back to where the next part starts.
struct Scenario {
    std::vector<const char*> setUp;
    std::vector<const char*> before;
    const char* measured;
    std::vector<const char*> after;
};

// Frames that missed a 60 Hz display's frame.
double Over16ms(const std::vector<double>& times) {
    return static_cast<double>(std::ranges::count_if(times, [](double ms) { return ms > 1000.0 / 60.0; }));
}

double Percentile(std::vector<double> times, double percent) {
    std::sort(times.begin(), times.end());
    const auto rank =
        static_cast<std::size_t>(percent / 100.0 * static_cast<double>(times.size()) + 0.999999);
    return times[std::clamp<std::size_t>(rank, 1, times.size()) - 1];
}

void RunScenario(benchmark::State& state, const Scenario& scenario) {
    const double referenceMs = bench::FullRedrawReferenceSeconds(Width, Height) * 1000;
    bench::AppHarness app(Width, Height);
    for (const char* steps : scenario.setUp)
        app.Play(steps);
    std::vector<double> all;
    for (auto _ : state) {
        for (const char* steps : scenario.before)
            app.Play(steps);
        const std::vector<double> times = app.Play(scenario.measured);
        state.SetIterationTime(std::accumulate(times.begin(), times.end(), 0.0) / 1000 /
                               static_cast<double>(times.size()));
        all.insert(all.end(), times.begin(), times.end());
        for (const char* steps : scenario.after)
            app.Play(steps);
    }
    const double maxMs = *std::max_element(all.begin(), all.end());
    state.counters["p50_vs_full_redraw"] = Percentile(all, 50) / referenceMs;
    state.counters["p99_vs_full_redraw"] = Percentile(all, 99) / referenceMs;
    state.counters["max_vs_full_redraw"] = maxMs / referenceMs;
    state.counters["over16ms"] = Over16ms(all);
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["p50_ms"] = Percentile(all, 50);
    state.counters["max_ms"] = maxMs;
    state.counters["full_redraw_ms"] = referenceMs;
}

void BM_MenuIdle(benchmark::State& state) {
    RunScenario(state, {{Start}, {}, R"([{"frames": 60}])", {}});
}

void BM_CarouselSwipe(benchmark::State& state) {
    RunScenario(state, {{Start},
                        {},
                        R"([{"drag": {"from": [1000, 400], "to": [300, 400], "steps": 12, "seconds": 0.3}},
                            {"wait": 1.0},
                            {"drag": {"from": [300, 400], "to": [1000, 400], "steps": 12, "seconds": 0.3}},
                            {"wait": 1.0}])",
                        {}});
}

void BM_GalleryOpen(benchmark::State& state) {
    RunScenario(state, {{Start}, {}, OpenGallery, {R"([{"tap": "GalleryBackButton"}, {"wait": 1.5}])"}});
}

void BM_PageOpen(benchmark::State& state) {
    RunScenario(state, {{Start, OpenGallery}, {}, OpenPage, {Done}});
}

void BM_Painting(benchmark::State& state) {
    RunScenario(state, {{Start, OpenGallery, OpenPage}, {}, Paint, {}});
}

// Painting on a page magnified six times against the same painting at 1×, alternately in one app:
// the zoomed renderer draws only the part of the page on the screen. Then a pinch's frames, each at a
// new magnification.
void BM_PaintingZoomed(benchmark::State& state) {
    const double referenceMs = bench::FullRedrawReferenceSeconds(Width, Height) * 1000;
    bench::AppHarness app(Width, Height);
    for (const char* steps : {Start, OpenGallery, OpenPage})
        app.Play(steps);
    std::vector<double> atOne, atSix, pinching;
    for (auto _ : state) {
        const std::vector<double> one = app.Play(PaintAcross);
        app.Play(ZoomInSixTimes);
        const std::vector<double> six = app.Play(PaintAcross);
        const std::vector<double> pinch = app.Play(PinchOut);
        pinching.insert(pinching.end(), pinch.begin(), pinch.end());
        app.Play(ZoomToFit);
        state.SetIterationTime(std::accumulate(six.begin(), six.end(), 0.0) / 1000 /
                               static_cast<double>(six.size()));
        atOne.insert(atOne.end(), one.begin(), one.end());
        atSix.insert(atSix.end(), six.begin(), six.end());
    }
    const double maxOne = *std::max_element(atOne.begin(), atOne.end());
    const double maxSix = *std::max_element(atSix.begin(), atSix.end());
    state.counters["p50_6x_vs_1x"] = Percentile(atSix, 50) / Percentile(atOne, 50);
    state.counters["p99_6x_vs_1x"] = Percentile(atSix, 99) / Percentile(atOne, 99);
    state.counters["max_6x_vs_1x"] = maxSix / maxOne;
    state.counters["p50_6x_vs_full_redraw"] = Percentile(atSix, 50) / referenceMs;
    state.counters["p50_1x_vs_full_redraw"] = Percentile(atOne, 50) / referenceMs;
    state.counters["over16ms_6x"] = Over16ms(atSix);
    state.counters["p50_ms_1x"] = Percentile(atOne, 50);
    state.counters["p50_ms_6x"] = Percentile(atSix, 50);
    state.counters["p50_pinch_vs_full_redraw"] = Percentile(pinching, 50) / referenceMs;
    state.counters["p50_ms_pinch"] = Percentile(pinching, 50);
    state.counters["p99_pinch_vs_full_redraw"] = Percentile(pinching, 99) / referenceMs;
    state.counters["max_ms_pinch"] = *std::max_element(pinching.begin(), pinching.end());
    state.counters["over16ms_pinch"] = Over16ms(pinching);
    state.counters["full_redraw_ms"] = referenceMs;
}

// The first stroke on a page just opened in an app just started, whose brush has drawn nothing
// before, against the full redraw and against the same stroke drawn again right after it.
void BM_FirstStroke(benchmark::State& state) {
    const double referenceMs = bench::FullRedrawReferenceSeconds(Width, Height) * 1000;
    std::vector<double> first, again;
    for (auto _ : state) {
        bench::AppHarness app(Width, Height);
        for (const char* steps : {Start, OpenGallery, OpenPage})
            app.Play(steps);
        const std::vector<double> one = app.Play(QuickStroke);
        const std::vector<double> two = app.Play(QuickStroke);
        state.SetIterationTime(*std::max_element(one.begin(), one.end()) / 1000);
        first.insert(first.end(), one.begin(), one.end());
        again.insert(again.end(), two.begin(), two.end());
    }
    const double maxMs = *std::max_element(first.begin(), first.end());
    state.counters["max_vs_full_redraw"] = maxMs / referenceMs;
    state.counters["p50_vs_full_redraw"] = Percentile(first, 50) / referenceMs;
    state.counters["max_first_vs_again"] = maxMs / *std::max_element(again.begin(), again.end());
    state.counters["over16ms"] = Over16ms(first);
    state.counters["max_ms"] = maxMs;
    state.counters["full_redraw_ms"] = referenceMs;
}

void BM_Done(benchmark::State& state) {
    RunScenario(state, {{Start, OpenGallery}, {OpenPage, Paint}, Done, {}});
}

// Opens every category's gallery in turn and goes back to the menu from each.
void OpenEveryGallery(bench::AppHarness& app) {
    const char* categories[] = {"Animals", "Vehicles", "Food", "Nature", "Fantasy", "Space", "Ocean", "Toys"};
    bool first = true;
    for (const std::string category : categories) {
        // A side category comes to the middle at the first tap; the middle one opens.
        if (!first)
            app.Play(R"([{"tap": ")" + category + R"("}, {"wait": 1.0}])");
        first = false;
        app.Play(R"([{"tap": ")" + category +
                 R"("}, {"wait": 1.5}, {"tap": "GalleryBackButton"}, {"wait": 1.5}])");
    }
}

// Resident memory back on the menu after every gallery was opened, against the first menu's.
void BM_BrowseEveryGallery(benchmark::State& state) {
    for (auto _ : state) {
        bench::AppHarness app(Width, Height);
        app.Play(Start);
        const double menu = engine::ResidentMiB().value_or(0);
        OpenEveryGallery(app);
        app.Play(R"([{"wait": 1.0}])");
        const double back = engine::ResidentMiB().value_or(0);
        state.counters["menu_rss_mib"] = menu;
        state.counters["back_rss_mib"] = back;
        state.counters["back_vs_menu"] = menu > 0 ? back / menu : 0;
    }
}

// Resident memory through a whole visit with every frame drawn: every gallery, a page, 30 strokes
// and Done, then back on the menu, against the first menu's.
void BM_MemoryThroughAVisit(benchmark::State& state) {
    for (auto _ : state) {
        bench::AppHarness app(Width, Height);
        app.Play(Start);
        const double menu = engine::ResidentMiB().value_or(0);
        OpenEveryGallery(app);
        app.Play(R"([{"tap": "Toys"}, {"wait": 1.5}, {"tap": "Toys-TeddyBear"}, {"wait": 1.2}])");
        for (int k = 0; k < 30; ++k) {
            const nlohmann::json drag = {{"from", {400 + k * 5, 300 + k * 3}},
                                         {"to", {700 - k * 4, 450 + k * 2}},
                                         {"steps", 10},
                                         {"seconds", 0.15}};
            app.Play(nlohmann::json::array({{{"drag", drag}}}).dump());
        }
        const double painted = engine::ResidentMiB().value_or(0);
        app.Play(Done);
        const double done = engine::ResidentMiB().value_or(0);
        app.Play(R"([{"tap": "GalleryBackButton"}, {"wait": 1.5}])");
        const double back = engine::ResidentMiB().value_or(0);
        state.counters["menu_rss_mib"] = menu;
        state.counters["painted_rss_mib"] = painted;
        state.counters["done_rss_mib"] = done;
        state.counters["back_rss_mib"] = back;
        state.counters["back_vs_menu"] = menu > 0 ? back / menu : 0;
    }
}

BENCHMARK(BM_MenuIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CarouselSwipe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GalleryOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PageOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Painting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PaintingZoomed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstStroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Done)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BrowseEveryGallery)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MemoryThroughAVisit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
