#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

constexpr int ObjectCount = 10000;

// A component with a per-frame cost small enough that the loop's own overhead dominates.
class Spinner : public engine::ComponentOf<Spinner> {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

// The same work without the scene: a plain loop over as many components.
double PlainLoopSecondsPerFrame(int frames) {
    std::vector<std::unique_ptr<Spinner>> spinners;
    for (int i = 0; i < ObjectCount; ++i)
        spinners.push_back(std::make_unique<Spinner>());
    auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        for (auto& s : spinners)
            s->angle += 1.0f;
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
}

// One frame of a scene of 10,000 objects, each with an updating component, reported per element and
// as a multiple of a plain loop touching as many elements, measured in the same run.
void BM_SceneFrame(benchmark::State& state) {
    engine::Scene scene;
    engine::Object* root = scene.CreateObject("Root");
    for (int i = 0; i < ObjectCount; ++i)
        scene.CreateObject("Item", root)->AddComponent<Spinner>();
    scene.RunFrame(1.0f / 60);

    int frames = 0;
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60);
        ++frames;
    }
    double sceneSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / frames;
    double plainSeconds = PlainLoopSecondsPerFrame(frames);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * ObjectCount);
    state.counters["ns_per_component"] = sceneSeconds * 1e9 / ObjectCount;
    state.counters["x_plain_loop"] = sceneSeconds / plainSeconds;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
