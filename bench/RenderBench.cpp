// One headless frame of a sprite scene against the plainest frame the same backend can draw.
#include "FrameReference.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 800;
constexpr int SpriteCount = 40;

// Times each frame by hand and divides the mean by the reference, both in seconds, so a mean of 6
// ms against a reference of 2 ms reports 3. The benchmark argument changes only the sprites'
// rotation; everything else in the scene stays the same.
void BM_FortySpriteFrameVsClearAndCopy(benchmark::State& state) {
    const bool rotated = state.range(0) != 0;
    const double reference = bench::FullRedrawReferenceSeconds(Width, Height);
    engine::Scene scene;
    scene.GetTime().fixedStep = 1.0f / 60.0f;
    engine::Screen::Of(scene).SetSize(Width, Height);
    // Every frame is drawn whole: this measures a redraw, not an unchanged frame kept.
    engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(Width, Height))
        .Backend()
        ->composeByDamage = false;
    engine::Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    std::shared_ptr<engine::Texture> textures[] = {bench::PatternTexture(256, 256, 30),
                                                   bench::PatternTexture(200, 300, 120),
                                                   bench::PatternTexture(320, 180, 220)};
    // Forty sprites fill a grid of eight columns and five rows, from (-6.7, -4) at i = 0 to (6.6,
    // 4) at i = 39.
    for (int i = 0; i < SpriteCount; ++i) {
        engine::Object* o = scene.CreateObject("Sprite" + std::to_string(i));
        o->GetTransform().SetLocalPosition(
            {static_cast<float>(i % 8) * 1.9f - 6.7f, static_cast<float>(i / 8) * 2.0f - 4, 0});
        // 17 and 40 share no factor, so the forty sprites get forty different angles between -20
        // and 19; i = 1 gives -3.
        if (rotated)
            o->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 17 % 40) - 20});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        const auto& texture = textures[i % 3];
        r->sprite =
            engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()}, {0.5f, 0.5f}, 100);
        // Textures repeat every three sprites and orders every five, so sprites of equal order
        // differ in texture: 0 and 5 both have order 0 but use textures 0 and 2.
        r->sortingOrder = i % 5;
    }
    // An untimed frame first, so that work done only once stays out of the measurement.
    scene.RunFrame(0);
    double measured = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A step of zero keeps scene time still, so the iterations draw the same picture.
        scene.RunFrame(0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        measured += seconds;
        // UseManualTime needs this call in each iteration.
        state.SetIterationTime(seconds);
    }
    state.counters["vs_clear_and_copy"] = (measured / static_cast<double>(state.iterations())) / reference;
    state.counters["reference_ms"] = reference * 1000;
}
// Arg 0: upright sprites (pages, UI), drawn as rectangle copies; 1: every sprite turned a little,
// drawn as triangles.
BENCHMARK(BM_FortySpriteFrameVsClearAndCopy)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
