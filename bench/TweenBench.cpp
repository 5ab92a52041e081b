#include "engine/core/Math.h"
#include "engine/tween/TweenEngine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int TweenCount = 10000;
constexpr float FrameStep = 1.0f / 60;

// The floor for the same work: one lerp per value, no easing, no indirection.
double LerpLoopSecondsPerFrame(std::vector<float>& values, int frames) {
    std::vector<float> ends(values.size(), 1.0f);
    auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        float t = static_cast<float>(frame % 60) / 60;
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = engine::Lerp(0.0f, ends[i], t);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
}

// One tween update of 10,000 live tweens (eased, looping, each through its own setter), reported per
// tween and as a multiple of a plain lerp loop over as many values, measured in the same run.
void BM_TweenUpdate(benchmark::State& state) {
    engine::TweenEngine tweens;
    std::vector<float> values(TweenCount);
    for (int i = 0; i < TweenCount; ++i) {
        float* value = &values[static_cast<std::size_t>(i)];
        tweens.To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + (i % 7) * 0.1f)
            .SetEase(i % 2 ? engine::Ease::OutQuad : engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(value);
    }
    tweens.Update(0); // the tweens join and read their start values

    int frames = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tweens.Update(FrameStep);
        benchmark::DoNotOptimize(values.data());
        ++frames;
    }
    double tweenSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
    double lerpSeconds = LerpLoopSecondsPerFrame(values, frames);

    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * TweenCount);
    state.counters["ns_per_tween"] = tweenSeconds * 1e9 / TweenCount;
    state.counters["lerp_ns_per_value"] = lerpSeconds * 1e9 / TweenCount;
    state.counters["x_lerp_loop"] = tweenSeconds / lerpSeconds;
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
