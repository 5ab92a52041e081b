/*
 * Plays the recorded strokes back on a spare layer. ReplayAsync shows a copy of the blank layer in
 * place of the painting and has the recorder feed its commands to replayPlayer; EndReplay puts the
 * painting's layer and the brushes back, whether the replay ran out or was stopped.
 */
#include "painting/PaintController.h"

namespace tintwell {

bool PaintController::HasReplay() const {
    const CommandsRecorder* recorder = commandsRecorder.Get();
    return recorder && recorder->HasReplay() && IsPainted();
}

engine::Task<void> PaintController::ReplayAsync() {
    CommandsRecorder* recorder = commandsRecorder.Get();
    // HasReplay is tested first: it is false without a recorder, so the last test never reads a
    // null one.
    if (!HasReplay() || IsReplaying() || !brushFactory || recorder->IsReplaying())
        co_return;
    HideEffect();
    replayLayer = blankLayer->Clone();
    // The callbacks hold a handle, so a command that comes after the controller is gone is
    // skipped.
    engine::Handle<PaintController> self = this;
    replayPlayer.emplace(brushFactory,
                         [self](const std::string& name) { return self ? self->PartNamed(name) : nullptr; });
    if (spriteMaterial)
        spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, replayLayer);
    recorder->applyCommand = [self](Command& command) {
        if (self)
            self->ApplyReplayedCommand(command);
    };
    co_await recorder->StartReplayAsync(false);
    EndReplay();
}

void PaintController::StopReplay() {
    if (!IsReplaying())
        return;
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->StopReplay();
    EndReplay();
}

void PaintController::EndReplay() {
    // StopReplay ends a replay itself and ReplayAsync calls here again after its wait, so the
    // second call must find nothing to do.
    if (!IsReplaying())
        return;
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->applyCommand = nullptr;
    if (replayPlayer) {
        if (IAudioController* audio = audioController.Get(); audio && replayPlayer->CurrentBrush())
            audio->StopBrusheSound(replayPlayer->CurrentBrush());
        replayPlayer->PutBrushesBack();
        replayPlayer.reset();
    }
    // The material leaves replayLayer before that layer is released.
    if (spriteMaterial)
        spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, drawingRenderTexture);
    replayLayer->Release();
    replayLayer = nullptr;
}

void PaintController::ApplyReplayedCommand(Command& command) {
    if (!replayPlayer)
        return;
    IAudioController* audio = audioController.Get();
    // A new stroke may change the brush, so the old one is silenced before Play moves on.
    if (BrushBase* sounding = replayPlayer->CurrentBrush();
        audio && sounding && dynamic_cast<StrokeCommand*>(&command))
        audio->StopBrusheSound(sounding);
    const RecordedStrokesPlayer::Played played = replayPlayer->Play(command);
    if (!audio || !played.brush || !played.brush->brushAsset->hasSound)
        return;
    if (played.strokeBegan)
        audio->PlayBrushSound(played.brush, 1);
    else if (played.pointDrawn && !played.brush->brushAsset->doNotPlayWhilePainting)
        if (const auto* point = dynamic_cast<const PointCommand*>(&command))
            audio->PlayBrushSound(played.brush, point->Speed());
}

// The first part with the name wins; null when none has it.
engine::Object* PaintController::PartNamed(const std::string& name) const {
    for (engine::SpriteRenderer* part : GetPaintableImageParts())
        if (part->GetObject().Name() == name)
            return &part->GetObject();
    return nullptr;
}

} // namespace tintwell
