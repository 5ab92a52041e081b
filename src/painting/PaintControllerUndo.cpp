/*
 * Keeps the layer's undo copies and judges by pixels whether it has changed. A copy goes on the
 * stack before each change; Undo copies the newest back into the same layer and takes the matching
 * step off the recording.
 */
#include "painting/PaintController.h"

namespace tintwell {

void PaintController::TakeUserStrokeSnapshot() {
    // Shares every tile with the layer: the snapshot costs only what the stroke goes on to change.
    if (drawingRenderTexture)
        userStrokesSnapshots.SaveIntoUndoStack(drawingRenderTexture->Clone());
}

void PaintController::Undo() {
    StopReplay();
    if (userStrokesSnapshots.Count() == 0)
        return;
    // The copy last undone to is held until the next undo, and released here.
    if (snapshot)
        snapshot->Release();
    snapshot = userStrokesSnapshots.RemoveFromUndoStack();
    RestoreTexture(*snapshot);
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->TakeBackLastStep();
}

void PaintController::RestoreTexture(const engine::RenderTexture& textureToRestore) {
    if (drawingRenderTexture)
        drawingRenderTexture->CopyFrom(textureToRestore);
}

// The layer object itself changes, unlike in RestoreTexture, so the material must be pointed at
// the new one.
void PaintController::ReplaceLayer(std::shared_ptr<engine::RenderTexture> layer) {
    if (drawingRenderTexture)
        drawingRenderTexture->Release();
    drawingRenderTexture = std::move(layer);
    if (spriteMaterial)
        spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, drawingRenderTexture);
}

// Strokes that were all undone leave equal pixels, so the drawing is not dirty.
bool PaintController::IsDirty() const {
    return drawingRenderTexture && openedLayer && !drawingRenderTexture->SamePixels(*openedLayer);
}

bool PaintController::IsPainted() const {
    return drawingRenderTexture && blankLayer && !drawingRenderTexture->SamePixels(*blankLayer);
}

} // namespace tintwell
