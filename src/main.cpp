#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <memory>

namespace {

// A soft-edged disc of one colour, as a stand-in until the app's own scene is built here.
std::shared_ptr<engine::Sprite> Disc(engine::Rgba8 colour, int side) {
    engine::Image image(side, side);
    const float r = static_cast<float>(side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = engine::Clamp01(r - d);
            image.SetPixel(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(a * colour.a)});
        }
    auto texture = std::make_shared<engine::Texture>(std::move(image));
    return engine::Sprite::Create(texture, {0, 0, side, side}, {0.5f, 0.5f}, 100);
}

void BuildDemoScene(engine::Scene& scene, const engine::AppOptions&) {
    engine::Object* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MainCameraTag);
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject->AddComponent<engine::Camera>();

    const engine::Rgba8 colours[] = {{239, 83, 80, 255},
                                     {255, 202, 40, 255},
                                     {102, 187, 106, 255},
                                     {66, 165, 245, 255},
                                     {171, 71, 188, 255}};
    for (int i = 0; i < 5; ++i) {
        engine::Object* dot = scene.CreateObject("Dot" + std::to_string(i));
        dot->GetTransform().SetLocalPosition(
            {static_cast<float>(i - 2) * 2.4f, std::sin(static_cast<float>(i)), 0});
        auto* renderer = dot->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = Disc(colours[i], 200);
        renderer->sortingOrder = i;
    }
    engine::Object* sparkle = scene.CreateObject("Sparkle");
    auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
    particles->startColor = {1, 0.6f, 0.2f, 0.8f};
    particles->sortingOrder = 10;
}

} // namespace

int main(int argc, char** argv) {
    return engine::RunApplication(argc, argv, BuildDemoScene);
}
