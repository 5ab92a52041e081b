// The pixel layer against its whole-layer reference: region-limited blits, copy-on-write snapshots
// and the memory an undo history of snapshots holds.
#include "engine/gfx/Graphics.h"
#include "engine/gfx/ShaderRegistry.h"
#include "tests/engine/gfx/pixels/DiscStampKernel.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using engine::Material;
using engine::RenderTexture;
using engine::test::DiscStampKernel;
using Clock = std::chrono::steady_clock;

constexpr int LayerSide = 2048;
// Each whole-layer reference is the mean of this many runs, taken before the measured loop starts.
constexpr int ReferenceRuns = 8;

std::shared_ptr<RenderTexture> MakeLayer() {
    engine::Image sheet(LayerSide, LayerSide);
    // The casts keep the low byte, so red and green repeat every 256 pixels: x = 300 stores 44.
    for (int y = 0; y < LayerSide; ++y)
        for (int x = 0; x < LayerSide; ++x)
            sheet.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200, 255});
    return std::make_shared<RenderTexture>(sheet);
}

// Radius and colour stay fixed for a run; the centre is left unset, so callers set it before each
// blit.
Material MakeDiscMaterial(float diameter) {
    engine::ShaderRegistry registry;
    Material material(registry.Register("Bench/Disc", std::make_shared<DiscStampKernel>()));
    material.SetFloat(DiscStampKernel::RadiusProperty, diameter / 2);
    material.SetVector(DiscStampKernel::ColorProperty, {0.9f, 0.2f, 0.1f, 0.8f});
    return material;
}

// Stamp centres along a diagonal stroke that wraps around the layer, 12 pixels apart.
engine::Vector4 StampCentre(int index) {
    // The remainder runs from 0 to 1836 in steps of 12, so x stays within 100 to 1936 and y within
    // 350 to 1268. Index 154 gives 1848 % 1848 = 0 and starts again at x = 100. Even the 96-pixel
    // disc, reaching 48 pixels out, stays on the layer.
    const float along = static_cast<float>((index * 12) % (LayerSide - 200)) + 100;
    return {along, along * 0.5f + 300, 0, 0};
}

template <typename Fn>
double SecondsOf(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RegionBlitVsFullPass(benchmark::State& state) {
    auto layer = MakeLayer();
    Material material = MakeDiscMaterial(static_cast<float>(state.range(0)));
    engine::RenderTexturePool pool;
    double reference = 0;
    for (int i = 0; i < ReferenceRuns; ++i) {
        material.SetVector(DiscStampKernel::CenterProperty, StampCentre(i));
        reference += SecondsOf([&] { engine::Graphics::BlitWholeLayer(*layer, *layer, material, pool); });
    }
    int stamp = 0;
    double measured = 0;
    for (auto _ : state) {
        // Set outside the timed lambda, so that the figure holds the blit alone.
        material.SetVector(DiscStampKernel::CenterProperty, StampCentre(stamp++));
        const double seconds = SecondsOf([&] { engine::Graphics::Blit(*layer, *layer, material); });
        measured += seconds;
        // With UseManualTime the library counts only what is reported here, so each iteration has
        // to report its time.
        state.SetIterationTime(seconds);
    }
    // Mean full pass over mean region blit, so higher is better: 80 ms over 8 runs against a mean
    // of 0.1 ms gives 100.
    state.counters["vs_full_pass"] =
        (reference / ReferenceRuns) / (measured / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RegionBlitVsFullPass)->Arg(32)->Arg(64)->Arg(96)->UseManualTime()->MinTime(0.3);

void BM_SnapshotVsCopy(benchmark::State& state) {
    auto layer = MakeLayer();
    double reference = 0;
    for (int i = 0; i < ReferenceRuns; ++i)
        reference += SecondsOf([&] {
            // The copy is created and released inside the lambda, so allocation and release count
            // towards the reference, as they do for the snapshot below.
            auto copy = std::make_shared<RenderTexture>(LayerSide, LayerSide);
            copy->DeepCopyFrom(*layer);
            benchmark::DoNotOptimize(copy);
        });
    double measured = 0;
    for (auto _ : state) {
        const double seconds = SecondsOf([&] {
            auto snapshot = layer->Clone();
            benchmark::DoNotOptimize(snapshot);
        });
        measured += seconds;
        state.SetIterationTime(seconds);
    }
    // The other way up from the blit's ratio: snapshot time over copy time, so lower is better.
    state.counters["snapshot_vs_copy"] =
        (measured / static_cast<double>(state.iterations())) / (reference / ReferenceRuns);
}
BENCHMARK(BM_SnapshotVsCopy)->UseManualTime()->MinTime(0.3);

// Thirty strokes of twenty 64-pixel stamps, each stroke snapshotted first as undo does.
void BM_UndoMemory(benchmark::State& state) {
    constexpr int Strokes = 30, StampsPerStroke = 20;
    auto layer = MakeLayer();
    Material material = MakeDiscMaterial(64);
    double fraction = 0;
    // The layer outlives the iterations, so the second one paints over the first one's strokes;
    // the snapshots are dropped at the end of each.
    for (auto _ : state) {
        std::vector<std::shared_ptr<RenderTexture>> snapshots;
        for (int stroke = 0; stroke < Strokes; ++stroke) {
            snapshots.push_back(layer->Clone());
            // The multipliers scatter the starts: stroke 5 begins at x = 1985 % 1700 + 120 = 405.
            // The largest start is 1819, and the last stamp lies 190 further right with a radius
            // of 32, so it ends at 2041, inside the layer.
            const float x0 = static_cast<float>((stroke * 397) % 1700) + 120;
            const float y0 = static_cast<float>((stroke * 631) % 1700) + 120;
            for (int s = 0; s < StampsPerStroke; ++s) {
                material.SetVector(DiscStampKernel::CenterProperty,
                                   {x0 + static_cast<float>(s) * 10, y0 + static_cast<float>(s) * 4, 0, 0});
                engine::Graphics::Blit(*layer, *layer, material);
            }
        }
        std::vector<const RenderTexture*> all{layer.get()};
        for (const auto& snapshot : snapshots)
            all.push_back(snapshot.get());
        const RenderTexture* layerOnly[] = {layer.get()};
        // The layer is in both lists, so the subtraction leaves what the snapshots hold beyond it.
        const double held =
            static_cast<double>(RenderTexture::DistinctBytes(all) - RenderTexture::DistinctBytes(layerOnly));
        const double copies = static_cast<double>(Strokes) * LayerSide * LayerSide * 4;
        fraction = held / copies;
    }
    state.counters["undo_memory_fraction"] = fraction;
}
BENCHMARK(BM_UndoMemory)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
