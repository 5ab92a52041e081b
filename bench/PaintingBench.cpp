// The painting engine against its references, measured in the same run: a drawn point against the
// same kernel as a whole-layer pass with a copy back, the app's brush kernels against libmypaint's
// own fixed tiled surface, a stroke start's snapshot against a whole-layer copy, the memory of an undo
// history against whole copies, and saving a drawing with its PNG encode against libpng's defaults.
// Every figure is printed with its reference; the ratios are the user counters.
#include "LibpngDefaults.h"
#include "Statistics.h"
#include "data/AssetFolder.h"
#include "data/ColorsAssetLoader.h"
#include "data/PaintBrushAssetLoader.h"
#include "engine/async/Awaiters.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "painting/BrushDrawKernel.h"
#include "painting/PaintController.h"
#include "painting/PaintingShaders.h"
#include "painting/ShaderBasedBrush.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mypaint-fixed-tiled-surface.h>
#include <mypaint-surface.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Median;

using namespace tintwell;
using Clock = std::chrono::steady_clock;

constexpr int Side = 2048;
constexpr float Hardness = 0.8f;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

template <typename Fn>
double SecondsOf(Fn&& fn) {
    const auto start = Clock::now();
    fn();
    return Seconds(start);
}

// Stamp centres in layer pixels, spread over the layer the same way for every contender.
engine::Vector2 Centre(int index) {
    return {200.0f + static_cast<float>((index * 37) % 1600) + 0.3f * static_cast<float>(index % 7),
            200.0f + static_cast<float>((index * 53) % 1600) + 0.7f * static_cast<float>(index % 5)};
}

// A round stamp with libmypaint's hardness profile: opaque to 0.8 of the radius, then linear to 0.
std::shared_ptr<engine::Texture> SoftRoundStamp() {
    constexpr int side = 128;
    engine::Image image(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / (side / 2.0f);
            const float alpha = d < Hardness ? 1 : std::max(0.0f, (1 - d) / (1 - Hardness));
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
        }
    return std::make_shared<engine::Texture>(std::move(image));
}

const engine::ShaderRegistry& Shaders() {
    static const engine::ShaderRegistry shaders = [] {
        engine::ShaderRegistry registry;
        PaintingShaders::Register(registry);
        return registry;
    }();
    return shaders;
}

// A soft round brush with libmypaint's hardness.
std::shared_ptr<PaintBrushAsset> SoftBrush(bool connectPoints) {
    auto asset = std::make_shared<PaintBrushAsset>();
    asset->drawShader = Shaders().Find(BrushDrawKernel::ShaderName);
    asset->connectPoints = connectPoints;
    asset->crispness = Hardness;
    asset->brushTexture = SoftRoundStamp();
    asset->minDrawDistance = 0;
    auto colour = std::make_shared<ColorDescriptor>();
    colour->color = {0.2f, 0.5f, 0.8f, 1};
    asset->SetPrefferedColor(colour);
    return asset;
}

// One paintable part over the whole of a 2048 x 2048 sheet, and a live brush on it that has begun
// a stroke: what the paint board sets up before the points of a stroke arrive.
class BrushOnLayer {
public:
    BrushOnLayer(float diameterPixels, bool connectPoints)
        : BrushOnLayer(SoftBrush(connectPoints), diameterPixels) {}
    // The asset's size is set to the diameter.
    BrushOnLayer(std::shared_ptr<PaintBrushAsset> asset, float diameterPixels) {
        engine::Image white(Side, Side, {255, 255, 255, 255});
        auto sheet = std::make_shared<engine::Texture>(std::move(white));
        layer = std::make_shared<engine::RenderTexture>(Side, Side);
        layer->CopyFrom(*sheet);
        engine::Object* part = scene_.CreateObject("Part");
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = engine::Sprite::Create(sheet, {0, 0, Side, Side}, {0.5f, 0.5f}, 100);
        renderer->material =
            std::make_shared<engine::Material>(Shaders().Find(PaintingShaders::PaintLayerSprite));
        renderer->material->SetTexture(engine::SpriteRenderer::RenderTextureProperty, layer);
        asset->size = diameterPixels / Side;
        rotationStep_ = asset->shouldRotateBrushAtDraw ? asset->rotationAmount : 0;
        brush = scene_.CreateObject("Brush")->AddComponent<ShaderBasedBrush>();
        brush->brushAsset = std::move(asset);
        brush->ProccessStroke(
            std::make_shared<StrokeCommand>("Brush", part, engine::Vector3{}, engine::Color::White()), part);
        // The shipped marker draws a point every 0.04 units at 150 pixels per unit on a 57-pixel line.
        spacing_ = diameterPixels * (0.04f * 150 / 57);
    }

    // One drawn point of the brush at a layer pixel, turned on as the brush turns at each drawn point;
    // a joining brush comes from the left, at the shipped marker's spacing for its width.
    void DrawAt(engine::Vector2 centre) {
        const engine::Vector2 p{centre.x / Side, centre.y / Side};
        const engine::Vector2 q{(centre.x - spacing_) / Side, centre.y / Side};
        rotation_ += rotationStep_;
        brush->PaintOnDrawMaterial(p, q, {0, 0, Side, Side}, {0.2f, 0.5f, 0.8f, 1}, rotation_);
    }

    std::shared_ptr<engine::RenderTexture> layer;
    ShaderBasedBrush* brush;

private:
    engine::Scene scene_;
    float spacing_;
    float rotationStep_ = 0;
    float rotation_ = 0;
};

// ---- A drawn point against the same kernel as a whole-layer pass plus the copy back.

constexpr float PointDiameter = 64;

double& FullPassSeconds() {
    static double seconds = 0;
    return seconds;
}

double MeasureFullPass(int runs) {
    BrushOnLayer board(PointDiameter, false);
    engine::RenderTexturePool pool;
    double total = 0;
    for (int i = 0; i < runs; ++i) {
        board.DrawAt(Centre(i)); // sets the material's per-point properties
        total += SecondsOf([&] {
            engine::Graphics::BlitWholeLayer(*board.layer, *board.layer, *board.brush->drawMaterial, pool);
        });
    }
    return total / runs;
}

void BM_FullLayerPass(benchmark::State& state) {
    BrushOnLayer board(PointDiameter, false);
    engine::RenderTexturePool pool;
    int i = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.DrawAt(Centre(i++));
        state.ResumeTiming();
        total += SecondsOf([&] {
            engine::Graphics::BlitWholeLayer(*board.layer, *board.layer, *board.brush->drawMaterial, pool);
        });
    }
    FullPassSeconds() = total / static_cast<double>(state.iterations());
    state.counters["ms"] = FullPassSeconds() * 1e3;
}
BENCHMARK(BM_FullLayerPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DrawnPoint(benchmark::State& state) {
    if (FullPassSeconds() == 0)
        FullPassSeconds() = MeasureFullPass(10);
    BrushOnLayer board(PointDiameter, false);
    int i = 0;
    const auto start = Clock::now();
    for (auto _ : state)
        board.DrawAt(Centre(i++));
    const double ours = Seconds(start) / static_cast<double>(state.iterations());
    state.counters["us"] = ours * 1e6;
    state.counters["full_pass_us"] = FullPassSeconds() * 1e6;
    state.counters["vs_full_pass"] = FullPassSeconds() / ours;
}
BENCHMARK(BM_DrawnPoint)->MinTime(1.0);

// ---- Stamps per second against libmypaint's dabs per second, at the same radius and hardness.
//
// The two take turns in short rounds, so that both see the same load on the machine; the ratio is the
// median of the rounds' ratios.

constexpr int StampsPerRound = 200;
// Enough for a brush turning at the shipped steps to meet every turn it is drawn at.
constexpr int WarmUpRounds = 2;

// Dab centres along a stroke, as a finger paints them: a wandering loop over the layer with the dabs
// a quarter of the diameter apart. The same for both contenders.
engine::Vector2 StrokeCentre(int index, float radius) {
    const float along = static_cast<float>(index) * radius * 0.5f;
    const float t = along / 900.0f;
    return {1024 + 800 * std::sin(t) * std::cos(0.37f * t), 1024 + 800 * std::sin(0.71f * t + 1)};
}

class Libmypaint {
public:
    Libmypaint() {
        // One thread, as ours: libmypaint processes its tiles with OpenMP when it can.
        if (auto* setThreads = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
            setThreads(1);
        fixed_ = mypaint_fixed_tiled_surface_new(Side, Side);
    }
    Libmypaint(const Libmypaint&) = delete;
    Libmypaint& operator=(const Libmypaint&) = delete;
    ~Libmypaint() { mypaint_surface_unref(mypaint_fixed_tiled_surface_interface(fixed_)); }

    // Seconds for `count` dabs from `first` on, queued in one atomic section as a stroke's motion
    // event queues them, and processed at its end.
    double Dabs(float radius, int first, int count) {
        MyPaintSurface* surface = mypaint_fixed_tiled_surface_interface(fixed_);
        return SecondsOf([&] {
            mypaint_surface_begin_atomic(surface);
            for (int i = first; i < first + count; ++i) {
                const engine::Vector2 c = StrokeCentre(i, radius);
                mypaint_surface_draw_dab(surface, c.x, c.y, radius, 0.2f, 0.5f, 0.8f, 1, Hardness, 1, 1, 0, 0,
                                         0);
            }
            MyPaintRectangle roi;
            mypaint_surface_end_atomic(surface, &roi);
        });
    }

private:
    MyPaintFixedTiledSurface* fixed_;
};

// A shipped brush with its own kernel path (stamp, rotation, joining, reveal texture) and its first
// colour, at the peer's hardness.
std::shared_ptr<PaintBrushAsset> LoadShippedBrush(const char* name) {
    AssetFolder assets(TINTWELL_ASSETS_DIR);
    ColorsAssetsByPath colorSets;
    auto asset = LoadPaintBrushAsset(assets, Shaders(), colorSets, std::string("brushes/") + name + ".json");
    asset->crispness = Hardness;
    asset->minDrawDistance = 0;
    if (!asset->GetAllColors().empty())
        asset->SetPrefferedColor(asset->GetAllColors().front());
    return asset;
}

// Loaded once, so that every run of a benchmark draws with the same textures (and the kernel's masks
// of them); the runs set the size.
std::shared_ptr<PaintBrushAsset> ShippedBrush(const char* name) {
    static std::map<std::string, std::shared_ptr<PaintBrushAsset>> loaded;
    auto& asset = loaded[name];
    if (!asset)
        asset = LoadShippedBrush(name);
    return asset;
}

void StampsAgainstLibmypaint(benchmark::State& state, std::shared_ptr<PaintBrushAsset> asset) {
    const float radius = static_cast<float>(state.range(0));
    BrushOnLayer board(std::move(asset), 2 * radius);
    Libmypaint peer;
    std::vector<double> ratios;
    double ours = 0, theirs = 0;
    // Warm-up rounds, untimed on both sides: a turning brush makes a mask at each of its turns during
    // its first round, which on a busy machine could otherwise be most of what is measured.
    int first = 0;
    for (; first < WarmUpRounds * StampsPerRound; first += StampsPerRound) {
        peer.Dabs(radius, first, StampsPerRound);
        for (int i = first; i < first + StampsPerRound; ++i)
            board.DrawAt(StrokeCentre(i, radius));
    }
    for (auto _ : state) {
        const double peerSeconds = peer.Dabs(radius, first, StampsPerRound);
        const double ourSeconds = SecondsOf([&] {
            for (int i = first; i < first + StampsPerRound; ++i)
                board.DrawAt(StrokeCentre(i, radius));
        });
        first += StampsPerRound;
        ours += ourSeconds;
        theirs += peerSeconds;
        ratios.push_back(peerSeconds / ourSeconds);
        state.SetIterationTime(ourSeconds);
    }
    const double stamps = static_cast<double>(state.iterations()) * StampsPerRound;
    state.counters["stamps_per_s"] = stamps / ours;
    state.counters["libmypaint_dabs_per_s"] = stamps / theirs;
    state.counters["vs_libmypaint"] = Median(ratios);
}

// Each shipped kernel path by the brush that takes it: Crayon the rotated stamp, Paint the stamp,
// Marker the joined segment, Glitter the texture reveal, Spray the rotated spray of dots.
void BM_BrushPath(benchmark::State& state, const char* brush) {
    StampsAgainstLibmypaint(state, ShippedBrush(brush));
}
const bool brushPathsRegistered = [] {
    for (const char* brush : {"Crayon", "Paint", "Marker", "Glitter", "Spray"})
        benchmark::RegisterBenchmark((std::string("BM_BrushPath/") + brush).c_str(), BM_BrushPath, brush)
            ->Arg(4)
            ->Arg(16)
            ->Arg(48)
            ->UseManualTime()
            ->MinTime(0.5);
    return true;
}();
// ---- A stroke start's snapshot against a whole-layer copy.

void BM_StrokeStartSnapshot(benchmark::State& state) {
    BrushOnLayer board(PointDiameter, false);
    constexpr int copies = 10;
    double copy = 0;
    for (int i = 0; i < copies; ++i)
        copy += SecondsOf([&] {
            auto whole = std::make_shared<engine::RenderTexture>(Side, Side);
            whole->DeepCopyFrom(*board.layer);
            benchmark::DoNotOptimize(whole);
        });
    copy /= copies;
    UndoStack stack(30);
    const auto start = Clock::now();
    for (auto _ : state)
        stack.SaveIntoUndoStack(board.layer->Clone()); // what every stroke start does
    const double snapshot = Seconds(start) / static_cast<double>(state.iterations());
    state.counters["snapshot_us"] = snapshot * 1e6;
    state.counters["copy_us"] = copy * 1e6;
    state.counters["snapshot_vs_copy"] = snapshot / copy;
}
BENCHMARK(BM_StrokeStartSnapshot)->MinTime(0.5);

// ---- Thirty undo steps of twenty-stamp strokes against thirty whole copies.

void BM_UndoMemory(benchmark::State& state) {
    constexpr int strokes = 30, stampsPerStroke = 20;
    double fraction = 0;
    for (auto _ : state) {
        BrushOnLayer board(57, true); // the marker: 57 sheet pixels across
        std::vector<std::shared_ptr<engine::RenderTexture>> snapshots;
        for (int stroke = 0; stroke < strokes; ++stroke) {
            snapshots.push_back(board.layer->Clone());
            const engine::Vector2 from = Centre(stroke * 11);
            for (int s = 0; s < stampsPerStroke; ++s)
                board.DrawAt({from.x + 9.0f * static_cast<float>(s), from.y + 4.0f * static_cast<float>(s)});
        }
        std::vector<const engine::RenderTexture*> all{board.layer.get()};
        for (const auto& snapshot : snapshots)
            all.push_back(snapshot.get());
        const engine::RenderTexture* layerOnly[] = {board.layer.get()};
        const double held = static_cast<double>(engine::RenderTexture::DistinctBytes(all) -
                                                engine::RenderTexture::DistinctBytes(layerOnly));
        const double copies = static_cast<double>(strokes) * Side * Side * 4;
        state.counters["undo_mb"] = held / 1e6;
        state.counters["copies_mb"] = copies / 1e6;
        fraction = held / copies;
    }
    state.counters["undo_memory_fraction"] = fraction;
}
BENCHMARK(BM_UndoMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Saving a drawing: read-backs, both encodings, both writes; the PNG against libpng's defaults.

std::size_t EncodeLibpngDefault(const engine::Image& image) {
    return bench::EncodeWithLibpngDefaults(image).size();
}

// A shipped page on a 2048 x 2048 sheet, painted with a few hundred strokes of the app's kernels.
engine::Image PaintedPage() {
    const auto bytes = [] {
        const auto assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
        std::ifstream in(assets / "pages/Nature-Tree.png", std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    }();
    const engine::Image page = engine::DecodePng(bytes);
    engine::Image sheet(Side, Side);
    for (int y = 0; y < page.Height(); ++y)
        std::copy_n(page.Row(y), page.Stride(), sheet.Row(y));
    BrushOnLayer marker(57, true), spray(184, false);
    marker.layer->CopyFrom(sheet);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(100, Side - 100);
    for (int stroke = 0; stroke < 150; ++stroke) {
        const engine::Vector2 from{at(random), at(random)};
        for (int s = 0; s < 24; ++s)
            marker.DrawAt({from.x + 8.0f * static_cast<float>(s), from.y + 3.0f * static_cast<float>(s)});
    }
    spray.layer->CopyFrom(*marker.layer);
    for (int s = 0; s < 300; ++s)
        spray.DrawAt({at(random), at(random)});
    engine::Image painted(Side, Side);
    spray.layer->CopyRegion({0, 0, Side, Side}, painted.Data(), painted.Stride());
    return painted;
}

void BM_SaveDrawing(benchmark::State& state) {
    const engine::Image painted = PaintedPage();
    // The thumbnail the save encodes: the page at most 512 pixels tall.
    engine::Image thumbnail(Side / 4, Side / 4);
    for (int y = 0; y < thumbnail.Height(); ++y)
        for (int x = 0; x < thumbnail.Width(); ++x)
            thumbnail.SetPixel(x, y, painted.GetPixel(4 * x, 4 * y));
    std::size_t pngBytes = 0, jpgBytes = 0, libpngBytes = 0;

    // The paint board as the app sets it up, with the painted page open.
    const auto folder = std::filesystem::temp_directory_path() / "tintwell-bench-save";
    std::filesystem::create_directories(folder);
    engine::Scene scene;
    // A screen, as the app always has: headless, SDL's software renderer. It draws the first frame,
    // so that it holds the page as a screen would; the frames during the save are not drawn, since
    // the app draws its frames whether it saves or not.
    engine::Renderer& renderer =
        engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(1280, 800));
    renderer.drawOnlyCapturedFrames = true;
    renderer.CaptureNextFrame();
    engine::Object* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    engine::ShaderRegistry shaders;
    PaintingShaders::Register(shaders);
    auto sheet = std::make_shared<engine::Texture>(engine::Image(painted));
    engine::Object* templateRoot = scene.CreateObject("Bench-Page");
    templateRoot->SetActive(false);
    auto* part = scene.CreateObject("Region01", templateRoot)->AddComponent<engine::SpriteRenderer>();
    part->sprite = engine::Sprite::Create(sheet, {0, 0, Side, Side}, {0.5f, 0.5f}, 240);
    auto* paint = scene.CreateObject("PaintBoard")->AddComponent<PaintController>();
    paint->contentRoot = scene.CreateObject("Content");
    paint->spriteMaterial =
        std::make_shared<engine::Material>(shaders.Find(PaintingShaders::PaintLayerSprite));
    paint->persistentDataFolder.emplace(folder);
    paint->Initialize(*templateRoot, false);
    scene.RunFrame(1.0f / 60);

    // Main-thread work is the call up to the save's first wait plus the frames that resume it; the
    // frames come every 2 ms, while the writes run on a worker. The encodings it is set against are
    // timed just before each save, so that both see the same load on the machine; the figures are
    // the medians of the saves'.
    double total = 0, mainThread = 0;
    std::vector<double> libpngTimes, pngTimes, jpgTimes, beyond;
    for (auto _ : state) {
        libpngTimes.push_back(SecondsOf([&] { libpngBytes = EncodeLibpngDefault(painted); }));
        const double png = SecondsOf([&] { pngBytes = engine::EncodePng(painted).size(); });
        const double jpg = SecondsOf([&] { jpgBytes = engine::EncodeJpeg(thumbnail, 75).size(); });
        pngTimes.push_back(png);
        jpgTimes.push_back(jpg);
        const auto start = Clock::now();
        engine::Task<void> saving;
        double ours = SecondsOf([&] { saving = paint->SaveDrawingDataAsync(); });
        while (!saving.IsDone()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ours += SecondsOf([&] { scene.RunFrame(1.0f / 60); });
        }
        total += Seconds(start);
        mainThread += ours;
        beyond.push_back(ours - (png + jpg));
    }
    const double iterations = static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
    std::vector<double> pngRatios;
    for (std::size_t i = 0; i < pngTimes.size(); ++i)
        pngRatios.push_back(pngTimes[i] / libpngTimes[i]);
    state.counters["save_ms"] = total / iterations * 1e3;
    state.counters["main_thread_ms"] = mainThread / iterations * 1e3;
    state.counters["png_ms"] = Median(pngTimes) * 1e3;
    state.counters["libpng_default_ms"] = Median(libpngTimes) * 1e3;
    state.counters["jpg_ms"] = Median(jpgTimes) * 1e3;
    state.counters["png_bytes"] = static_cast<double>(pngBytes);
    state.counters["libpng_default_bytes"] = static_cast<double>(libpngBytes);
    state.counters["jpg_bytes"] = static_cast<double>(jpgBytes);
    state.counters["main_thread_beyond_encodings_ms"] = Median(beyond) * 1e3;
    state.counters["png_vs_libpng_default"] = Median(pngRatios);
}
BENCHMARK(BM_SaveDrawing)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
