/*
 * Replays recorded commands on a hidden copy of an artwork. The constructor builds the copy, gives
 * its paintable parts one shared material that shows the stage's own layer, and sets up a player
 * that finds those parts by name. Play then feeds it commands one by one, in recorded order,
 * because the undone state carries over between calls.
 */
#include "painting/timelapse/TimeLapseStage.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "painting/PaintController.h"

#include <stdexcept>

namespace tintwell {

TimeLapseStage::TimeLapseStage(engine::Scene& scene, Setup setup)
    : scene(scene), layer(std::move(setup.layer)) {
    if (!setup.artwork || !setup.board || !layer)
        throw std::invalid_argument("a time-lapse needs its page, its layer and the paint board");
    engine::Object* stage = scene.CreateObject("TimeLapseStage");
    stage->SetActive(false);
    stage->GetTransform().SetPosition(setup.position);
    root = stage;
    engine::Object* copy = scene.Instantiate(*setup.artwork, stage, {.active = false});
    copy->SetName(setup.artwork->Name());
    auto material = std::make_shared<engine::Material>(setup.layerShader);
    material->SetTexture(engine::SpriteRenderer::RenderTextureProperty, layer);
    for (engine::SpriteRenderer* part : setup.board->PaintableParts(*copy, true)) {
        part->material = material;
        parts.emplace_back(&part->GetObject());
        partNames.push_back(part->GetObject().Name());
    }
    player.emplace(setup.brushes, [this](const std::string& name) -> engine::Object* {
        // parts and partNames run in step, so one index serves both. The first part wins when
        // names repeat, and an unknown name gives null.
        for (std::size_t i = 0; i < partNames.size(); ++i)
            if (partNames[i] == name)
                return parts[i].Get();
        return nullptr;
    });
}

TimeLapseStage::~TimeLapseStage() {
    // The player's lookup holds this and reads parts, so the player goes before the objects and
    // the layer.
    player.reset();
    // The handle gives null if the stage object is already gone, and there is then nothing to
    // destroy.
    if (engine::Object* stage = root.Get())
        scene.Destroy(stage);
    layer->Release();
}

void TimeLapseStage::Play(const Command& command) {
    // Commands other than strokes follow the last stroke's state, so everything after an undone
    // stroke is dropped until a stroke that was not undone.
    if (const auto* stroke = dynamic_cast<const StrokeCommand*>(&command))
        strokeUndone = stroke->IsUndone();
    if (!strokeUndone)
        player->Play(command);
}

} // namespace tintwell
