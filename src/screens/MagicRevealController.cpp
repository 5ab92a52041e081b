/*
 * Swaps the open painting for a temporary board and back again. Reveal builds the board hidden
 * under the page's content root, ShowWhenDecodedAsync makes the swap once the texture is decoded,
 * and EndReveal undoes it. revealRoot and hiddenDrawing carry the state between them; the page can
 * close at any moment, so both are tested for destroyed objects before use.
 */
#include "screens/MagicRevealController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "painting/DrawingController.h"
#include "painting/PaintController.h"
#include "services/Utilities.h"

namespace tintwell {

namespace {

// A destroyed drawing can still be reached through the pointer, so it counts as no drawing.
const engine::Object* OpenDrawing(const PaintController* paint) {
    const engine::Object* drawing = paint ? paint->CurrentDrawing() : nullptr;
    return drawing && !drawing->IsDestroyed() ? drawing : nullptr;
}

} // namespace

bool MagicRevealController::CanReveal() const {
    const engine::Object* drawing = OpenDrawing(paintController.Get());
    return drawing && hasColoredVersion && hasColoredVersion(drawing->Name());
}

bool MagicRevealController::IsRevealing() const {
    const engine::Object* root = revealRoot.Get();
    return root && !root->IsDestroyed();
}

DrawingController* MagicRevealController::Board() const {
    engine::Object* root = revealRoot.Get();
    return root && !root->IsDestroyed() ? root->GetComponent<DrawingController>() : nullptr;
}

bool MagicRevealController::Reveal() {
    PaintController* paint = paintController.Get();
    // CanReveal is true only with a paint controller, so paint can be dereferenced after it; keep
    // this order.
    if (IsRevealing() || !CanReveal() || !loadColoredVersion || !paint->contentRoot)
        return false;
    engine::Object* drawing = paint->CurrentDrawing();
    // Under the page's own root: framed like the page, and closed with it.
    engine::Object* root = GetScene().CreateObject("RevealBoard", paint->contentRoot.Get());
    // Inactive before anything is added, so the twins are not seen early and the board has its
    // fields before it is first active.
    root->SetActive(false);
    engine::Object* twins = loadColoredVersion(drawing->Name(), *root);
    if (!twins) {
        Utilities::PrintWarning("no reveal for \"" + drawing->Name() +
                                "\": its coloured twins cannot be read");
        // revealRoot is not set yet, so after a failure IsRevealing stays false and Reveal can be
        // tried again.
        GetScene().Destroy(root);
        return false;
    }
    auto* board = root->AddComponent<DrawingController>();
    board->targetImage = twins;
    board->brushMaskTemplate = brushMaskTemplate;
    board->AutoColorChildren = false;
    // Must be set before the coroutine starts, which finds the board through it.
    revealRoot = root;
    ShowWhenDecodedAsync(*twins);
    return true;
}

engine::Task<> MagicRevealController::ShowWhenDecodedAsync(engine::Object& twins) {
    // Passing true includes inactive objects, which the twins still are. Only the first part's
    // texture is looked at, so the parts are expected to share one sheet.
    const engine::SpriteRenderer* part = twins.GetComponentInChildren<engine::SpriteRenderer>(true);
    std::shared_ptr<engine::Texture> sheet =
        part && part->sprite ? std::dynamic_pointer_cast<engine::Texture>(part->sprite->GetTexture())
                             : nullptr;
    if (sheet && !sheet->IsDecoded()) {
        // A named awaiter: GCC 12 destroys a temporary one twice across the suspension.
        engine::RunOnWorker decode([sheet] { sheet->Pixels(); });
        co_await decode;
    }
    // Everything is fetched again after the wait, and `twins` is not touched any more, since it
    // may have gone with the board.
    engine::Object* root = revealRoot.Get();
    PaintController* paint = paintController.Get();
    engine::Object* drawing = paint ? paint->CurrentDrawing() : nullptr;
    // Ended, or the page closed, meanwhile.
    if (!root || root->IsDestroyed() || !drawing || drawing->IsDestroyed())
        co_return;
    drawing->SetActive(false);
    hiddenDrawing = drawing;
    root->SetActive(true);
}

// May be called at any stage. While the sheet is still decoding, hiddenDrawing is null and only
// the board is removed; with no reveal at all, nothing changes.
void MagicRevealController::EndReveal() {
    if (engine::Object* root = revealRoot.Get(); root && !root->IsDestroyed()) {
        // Out of sight at once: a thumbnail taken this frame shows the painting only.
        root->SetActive(false);
        GetScene().Destroy(root);
    }
    revealRoot = nullptr;
    if (engine::Object* drawing = hiddenDrawing.Get(); drawing && !drawing->IsDestroyed())
        drawing->SetActive(true);
    hiddenDrawing = nullptr;
}

} // namespace tintwell
