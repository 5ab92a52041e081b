// One headless frame of a sprite scene against the plainest frame the same backend can draw.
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
constexpr int ReferenceRuns = 20;

std::shared_ptr<engine::Texture> Pattern(int w, int h, std::uint8_t tint) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tint,
                            static_cast<std::uint8_t>((x / 16 + y / 16) % 2 ? 255 : 160)});
    return std::make_shared<engine::Texture>(std::move(image));
}

// A full-screen clear and one full-screen copy of a screen-sized texture.
double ReferenceFrameSeconds() {
    auto backend = engine::RenderBackend::CreateSoftware(Width, Height);
    auto texture = Pattern(Width, Height, 90);
    engine::DrawList list;
    const float w = Width, h = Height;
    list.Begin(texture.get())
        .AddQuad({engine::Vector2{0, 0}, engine::Vector2{w, 0}, engine::Vector2{w, h}, engine::Vector2{0, h}},
                 {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{1, 1}, engine::Vector2{0, 1}},
                 engine::Color::White());
    backend->Render(list, engine::Color::Black());
    double total = 0;
    for (int i = 0; i < ReferenceRuns; ++i) {
        const auto start = Clock::now();
        backend->Render(list, engine::Color::Black());
        total += std::chrono::duration<double>(Clock::now() - start).count();
    }
    return total / ReferenceRuns;
}

void BM_FortySpriteFrameVsClearAndCopy(benchmark::State& state) {
    const bool rotated = state.range(0) != 0;
    const double reference = ReferenceFrameSeconds();
    engine::Scene scene;
    scene.GetTime().fixedStep = 1.0f / 60.0f;
    engine::Screen::Of(scene).SetSize(Width, Height);
    engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(Width, Height));
    engine::Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();
    std::shared_ptr<engine::Texture> textures[] = {Pattern(256, 256, 30), Pattern(200, 300, 120),
                                                   Pattern(320, 180, 220)};
    for (int i = 0; i < SpriteCount; ++i) {
        engine::Object* o = scene.CreateObject("Sprite" + std::to_string(i));
        o->GetTransform().SetLocalPosition(
            {static_cast<float>(i % 8) * 1.9f - 6.7f, static_cast<float>(i / 8) * 2.0f - 4, 0});
        if (rotated)
            o->GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 17 % 40) - 20});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        const auto& texture = textures[i % 3];
        r->sprite =
            engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()}, {0.5f, 0.5f}, 100);
        r->sortingOrder = i % 5;
    }
    scene.RunFrame(0);
    double measured = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.RunFrame(0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        measured += seconds;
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
