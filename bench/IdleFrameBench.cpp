// The engine's own cost of a frame in which nothing happens, on the menu, in a gallery and on a page,
// built but not drawn (as `tintwell --headless` runs it): against one walk over the scene's live tree
// that reads every component's enabled state, the floor of anything that looks at each component
// once, and against the same idle frame made to lay out as it did at every frame, in the same run.
#include "AppHarness.h"
#include "Statistics.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using bench::Median;
using namespace bench::steps;

using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int Frames = 300;

// Seconds per call of `run`, the median of several rounds.
template <class F>
double SecondsPerCall(int calls, F&& run) {
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            run();
        rounds.push_back(std::chrono::duration<double>(Clock::now() - start).count() / calls);
    }
    return Median(rounds);
}

std::size_t LiveComponents(const engine::Scene& scene) {
    std::size_t live = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        scene.Root(i)->Visit(false, [&](const engine::Object& o) {
            for (const auto& c : o.Components())
                live += c->IsActiveAndEnabled() ? 1 : 0;
            return true;
        });
    return live;
}

void RunIdle(benchmark::State& state, std::vector<const char*> setUp) {
    bench::AppHarness app(Width, Height, false, bench::Frames::Built);
    for (const char* steps : setUp)
        app.Play(steps);
    engine::Scene& scene = app.GetScene();
    auto& ui = engine::UISystem::Get(scene);
    std::size_t components = 0;
    double idle = 0, laidOut = 0, walk = 0;
    for (auto _ : state) {
        idle = SecondsPerCall(Frames, [&] { scene.RunFrame(1.0f / 60); });
        laidOut = SecondsPerCall(Frames, [&] {
            ui.MarkLayoutDirty();
            scene.RunFrame(1.0f / 60);
        });
        walk = SecondsPerCall(Frames, [&] { benchmark::DoNotOptimize(components = LiveComponents(scene)); });
        state.SetIterationTime(idle);
    }
    state.counters["idle_frame_us"] = idle * 1e6;
    state.counters["idle_vs_tree_walk"] = idle / walk;
    state.counters["idle_vs_laid_out_frame"] = idle / laidOut;
    state.counters["laid_out_vs_tree_walk"] = laidOut / walk;
    state.counters["tree_walk_us"] = walk * 1e6;
    state.counters["live_components"] = static_cast<double>(components);
}

void BM_IdleFrameMenu(benchmark::State& state) {
    RunIdle(state, {Start});
}
void BM_IdleFrameGallery(benchmark::State& state) {
    RunIdle(state, {Start, OpenGallery});
}
void BM_IdleFramePage(benchmark::State& state) {
    RunIdle(state, {Start, OpenGallery, OpenPage});
}

BENCHMARK(BM_IdleFrameMenu)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(BM_IdleFrameGallery)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(BM_IdleFramePage)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

} // namespace
