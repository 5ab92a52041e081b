/*
 * Builds the two parts of the scene that are not UI: the camera with the backdrop it carries, and
 * the painting tree with its board, brushes and stroke effect. The components are wired to each
 * other by plain pointers, and the main ones are returned for the caller to connect further.
 * Neither function calls the other.
 */
#include "app/WorldBuilder.h"

#include "app/AppTheme.h"
#include "app/ShapeSprites.h"
#include "app/StrokeEndSound.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/SpriteRenderer.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "painting/ParticleSystemController.h"
#include "painting/SpriteStretch.h"

namespace tintwell {

namespace {

// The camera starts this far in front of the plane z = 0, and the backdrop hangs the same distance
// ahead of the camera, so it starts on that plane: -10 + 10 = 0.
constexpr float CameraDistance = 10;
// What is painted needs sorting orders between this and the effect's, to appear over the backdrop
// and under the stars.
constexpr int BackgroundOrder = -1000;
constexpr int EffectOrder = 1000;

// A few stars that twinkle out from where the stroke ended and fade there, each with a light and dark
// rim so that it shows on paint of its own colour.
ParticleSystemController& BuildStrokeEndEffect(engine::Object& parent, const PaintingLook& look) {
    engine::Object* effect = parent.GetScene().CreateObject("StrokeEndEffect", &parent);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->sprite = look.sparkle.fill;
    particles->halo = look.sparkle.halo;
    particles->burstCount = 7;
    particles->startSize = 0.55f;
    particles->startSpeed = 1.1f;
    // At a steady 1.1 units a second for 0.6 seconds, a star travels about 0.66 units from the
    // stroke's end.
    particles->startLifetime = 0.6f;
    particles->gravityModifier = 0;
    // Every stroke adds a copy of this effect, so each copy has to remove itself or they would
    // pile up in the scene.
    particles->destroyWhenFinished = true;
    particles->sortingOrder = EffectOrder;
    effect->AddComponent<StrokeEndSound>()->clip = look.strokeEndSound;
    auto* controller = effect->AddComponent<ParticleSystemController>();
    controller->transparancy = 0.95f;
    return *controller;
}

} // namespace

WorldCamera BuildWorldCamera(engine::Scene& scene, ShapeSprites& shapes) {
    engine::Object* eye = scene.CreateObject("Main Camera");
    eye->SetTag(engine::Camera::MainCameraTag);
    eye->GetTransform().SetLocalPosition({0, 0, -CameraDistance});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->backgroundColor = AppTheme::Thumbnail;
    // Clears the UI layer's bit and leaves all others set, so this camera skips the interface and
    // draws the rest.
    camera->cullingMask = ~(1 << engine::Layers::UI);

    // It travels with the camera, so that it stays behind the page wherever the page is framed.
    engine::Object* background = scene.CreateObject("PageBackground", eye);
    background->GetTransform().SetLocalPosition({0, 0, CameraDistance});
    auto* renderer = background->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = shapes.VerticalGradient(AppTheme::PageBackground, AppTheme::SkyBottom);
    renderer->sortingOrder = BackgroundOrder;
    // The gradient's sprite is only 4 by 256 pixels, since its colour changes by row alone, and
    // relies on this component to be enlarged.
    auto* stretch = background->AddComponent<SpriteStretch>();
    stretch->target = renderer;
    return {camera, stretch};
}

PaintingWorld BuildPaintingWorld(engine::Scene& scene, const PaintingLook& look) {
    engine::Object* root = scene.CreateObject("Painting");
    engine::Object* contentRoot = scene.CreateObject("ContentRoot", root);
    engine::Object* brushes = scene.CreateObject("Brushes", root);
    auto* factory = brushes->AddComponent<BrushFactory>();
    factory->availableBrushes = look.brushes;

    engine::Object* templates = scene.CreateObject("EffectTemplates", root);
    // Switched off before the effect is built beneath it, so that the template itself neither
    // bursts nor sounds; the copies do that.
    templates->SetActive(false);
    ParticleSystemController& effect = BuildStrokeEndEffect(*templates, look);

    auto* paint = root->AddComponent<PaintController>();
    paint->brushFactory = factory;
    paint->contentRoot = contentRoot;
    paint->paintStrokeEffectTemplate = &effect;
    auto* recorder = root->AddComponent<CommandsRecorder>();
    // The board and the recorder point at each other, so both must exist before they are linked.
    // They sit on the same object and so share its lifetime.
    recorder->replayBoard = paint;
    paint->commandsRecorder = recorder;
    // Without a layer sprite the board keeps the material it already has.
    if (look.paintLayerSprite)
        paint->spriteMaterial = std::make_shared<engine::Material>(look.paintLayerSprite);
    return {paint, factory, contentRoot};
}

} // namespace tintwell
