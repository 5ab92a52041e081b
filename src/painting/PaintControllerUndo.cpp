#include "painting/PaintController.h"

namespace tintwell {

void PaintController::TakeUserStrokeSnapshot() {
    // Shares every tile with the layer: the snapshot costs only what the stroke goes on to change.
    if (drawingRenderTexture)
        userStrokesSnapshots.SaveIntoUndoStack(drawingRenderTexture->Clone());
}

void PaintController::Undo() {
    if (userStrokesSnapshots.Count() == 0)
        return;
    if (snapshot)
        snapshot->Release();
    snapshot = userStrokesSnapshots.RemoveFromUndoStack();
    RestoreTexture(*snapshot);
    isDirty = true;
}

void PaintController::RestoreTexture(const engine::RenderTexture& textureToRestore) {
    if (drawingRenderTexture)
        drawingRenderTexture->CopyFrom(textureToRestore);
}

} // namespace tintwell
