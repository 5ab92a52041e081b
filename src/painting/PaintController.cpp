#include "painting/PaintController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WorkerPool.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "painting/IPaintingHud.h"
#include "painting/PartNames.h"
#include "services/Utilities.h"

#include <algorithm>

namespace tintwell {

PaintController::PaintController(const PaintController& other)
    : ComponentOf(other), PaintControllerAuthored(other) {}

void PaintController::Start() {
    MakeBackgroundVisible(false);
    if (auto* touch = GetScene().GetSystem<engine::TouchSystem>()) {
        touch->enhancedTouchSupport.Enable();
        engine::Handle<PaintController> self = this;
        touch->onFingerMove.AddListener([self](const engine::Finger& finger) {
            if (self)
                self->OnFingerMove(finger);
        });
    }
}

engine::Task<void> PaintController::PrepareAsync(const engine::Object& artWorkTemplate) {
    const std::vector<engine::SpriteRenderer*> parts = PaintableParts(artWorkTemplate, true);
    const auto part = std::find_if(parts.begin(), parts.end(),
                                   [](const engine::SpriteRenderer* p) { return p->sprite != nullptr; });
    if (part == parts.end())
        co_return;
    auto sheet = std::dynamic_pointer_cast<engine::Texture>((*part)->sprite->GetTexture());
    if (!sheet || sheet == prepared.sheet)
        co_return;
    DropPrepared(prepared);
    prepared.sheet = sheet;
    std::vector<std::shared_ptr<engine::Sprite>> outlined;
    for (const engine::SpriteRenderer* p : parts)
        if (p->sprite)
            outlined.push_back(p->sprite);
    // A named awaiter: GCC 12 destroys a temporary one twice across the suspension. The layer leaves
    // the worker only in the returned page, so that it is freed on the main thread.
    engine::RunOnWorker copy([sheet, outlined = std::move(outlined)] {
        PreparedPage page{sheet, CreateRenderTextureFrom(*sheet), {}};
        for (const std::shared_ptr<engine::Sprite>& sprite : outlined)
            if (!page.shapes.contains(sprite.get()))
                page.shapes.emplace(sprite.get(), std::make_shared<const engine::ColliderShape>(
                                                      engine::ColliderShape::FromSprite(*sprite)));
        return page;
    });
    PreparedPage page = co_await copy;
    if (prepared.sheet == sheet)
        prepared = std::move(page);
    else if (sheet != openSheet)
        sheet->Release(); // dropped while it was on its way
}

void PaintController::DropPrepared(PreparedPage& page) {
    // A sheet still on a worker is given back when its work lands.
    if (page.layer && page.sheet != openSheet)
        page.sheet->Release();
    page = {};
}

void PaintController::Initialize(const engine::Object& artWorkTemplate, bool applyUserStrokes) {
    // The copy is taken before closing, which destroys the open copy: the template may be that copy.
    engine::Object* copy = GetScene().Instantiate(artWorkTemplate, nullptr, {.active = false});
    copy->SetName(artWorkTemplate.Name());
    PreparedPage ready = std::exchange(prepared, {});
    Clear();
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->Clear();
    OpenCurrentDrawing(*copy);
    for (engine::SpriteRenderer* part : GetPaintableImageParts()) {
        InitializeItemPartMaterial(*part, ready);
        AddColliderAndListenToInputEvents(*part, ready);
    }
    DropPrepared(ready);
    blankLayer = drawingRenderTexture ? drawingRenderTexture->Clone() : nullptr;
    openedLayer = blankLayer;
    if (applyUserStrokes)
        ApplyUserStrokesIfApplicable(artWorkTemplate);
    MakeBackgroundVisible(true);
    ShowHud();
}

void PaintController::OpenCurrentDrawing(engine::Object& copy) {
    ++openedDrawings;
    copy.SetParent(contentRoot.Get()); // keeps the template's local placement
    copy.SetActive(true);
    currentDrawing = &copy;
}

void PaintController::ShowHud() {
    if (auto* hud = dynamic_cast<IPaintingHud*>(hUDController.Get()))
        hud->ShowHUD();
}

std::vector<engine::SpriteRenderer*> PaintController::GetPaintableImageParts() const {
    const engine::Object* drawing = currentDrawing.Get();
    return drawing ? PaintableParts(*drawing, false) : std::vector<engine::SpriteRenderer*>{};
}

std::vector<engine::SpriteRenderer*> PaintController::PaintableParts(const engine::Object& drawing,
                                                                     bool includeInactive) const {
    std::vector<engine::SpriteRenderer*> parts;
    for (engine::SpriteRenderer* renderer :
         drawing.GetComponentsInChildren<engine::SpriteRenderer>(includeInactive))
        if (!IsOutlineName(renderer->GetObject().Name(), outlineNames))
            parts.push_back(renderer);
    return parts;
}

void PaintController::InitializeItemPartMaterial(engine::SpriteRenderer& part, PreparedPage& ready) {
    if (!drawingMainTexture && part.sprite) {
        drawingMainTexture = part.sprite->GetTexture();
        openSheet = std::dynamic_pointer_cast<engine::Texture>(drawingMainTexture);
        drawingRenderTexture = ready.layer && ready.sheet == openSheet
                                   ? std::move(ready.layer)
                                   : CreateRenderTextureFrom(*drawingMainTexture);
    }
    if (!spriteMaterial) {
        Utilities::PrintError("the paint board has no sprite material: part \"" + part.GetObject().Name() +
                              "\" cannot show paint");
        return;
    }
    spriteMaterial->SetTexture(engine::SpriteRenderer::RenderTextureProperty, drawingRenderTexture);
    part.material = spriteMaterial;
}

std::shared_ptr<engine::RenderTexture>
PaintController::CreateRenderTextureFrom(const engine::TextureBase& texture) {
    auto layer = std::make_shared<engine::RenderTexture>(texture.Width(), texture.Height());
    layer->CopyFrom(texture);
    return layer;
}

void PaintController::AddColliderAndListenToInputEvents(engine::SpriteRenderer& part,
                                                        const PreparedPage& ready) {
    engine::Object& object = part.GetObject();
    // A part copied from an open page has them already: one of each, or the part choice would see
    // stacked colliders and every event would reach the board once per relay.
    if (!object.GetComponent<engine::PolygonCollider2D>()) {
        const auto shape = ready.shapes.find(part.sprite.get());
        if (shape != ready.shapes.end())
            object.AddComponent<engine::PolygonCollider2D>(shape->second);
        else
            object.AddComponent<engine::PolygonCollider2D>();
    }
    auto* relay = object.GetComponent<engine::PointerEventRelay>();
    if (!relay)
        relay = object.AddComponent<engine::PointerEventRelay>();
    relay->entries.clear();
    engine::Handle<PaintController> self = this;
    HandlePointerEvent(*relay, engine::PointerEventKind::PointerDown,
                       [self](engine::Vector2 at, engine::Object* on) {
                           if (self)
                               self->OnPointerDown(at, on);
                       });
    HandlePointerEvent(*relay, engine::PointerEventKind::PointerUp,
                       [self](engine::Vector2 at, engine::Object* on) {
                           if (self)
                               self->OnPointerUp(at, on);
                       });
    HandlePointerEvent(*relay, engine::PointerEventKind::PointerEnter,
                       [self](engine::Vector2, engine::Object* on) {
                           if (self)
                               self->OnPointerEnter(on);
                       });
    HandlePointerEvent(*relay, engine::PointerEventKind::PointerExit,
                       [self](engine::Vector2, engine::Object* on) {
                           if (self)
                               self->OnPointerExit(on);
                       });
}

void PaintController::HandlePointerEvent(engine::PointerEventRelay& relay, engine::PointerEventKind kind,
                                         PointerHandler handler) {
    engine::Handle<engine::Object> node = &relay.GetObject();
    // Only the first finger paints: a second one's down, up, enter and exit would take over or pause
    // the first one's stroke.
    relay.entries.push_back({kind, [handler = std::move(handler), node](engine::PointerEventData& data) {
                                 if (engine::Object* object = node.Get(); object && data.pointerId == 0)
                                     handler(data.position, object);
                             }});
}

void PaintController::MakeBackgroundVisible(bool isVisible) {
    if (SpriteStretch* background = backgroundSprite.Get()) {
        background->GetObject().SetActive(isVisible);
        background->Resize();
    }
}

void PaintController::Clear() {
    StopReplay();
    DropPrepared(prepared);
    strokeIsLive = false;
    // Thousands of tiles: a worker frees them, not the frame that shows the gallery again.
    std::vector<std::shared_ptr<engine::TilePixels>> freed;
    for (const std::shared_ptr<engine::RenderTexture>& layer :
         {drawingRenderTexture, blankLayer, openedLayer})
        if (layer)
            layer->Release(freed);
    drawingRenderTexture = nullptr;
    blankLayer = nullptr;
    openedLayer = nullptr;
    // The sheet belongs to the artwork; a texture decoded from a saved file dies with the last reference.
    drawingMainTexture = nullptr;
    if (openSheet)
        ReleaseSheetAsync(std::move(openSheet));
    openSheet = nullptr;
    if (maxUndoSteps < 1) {
        Utilities::PrintError("maxUndoSteps is " + std::to_string(maxUndoSteps) +
                              ", it must be at least 1: using 1");
        maxUndoSteps = 1;
    }
    userStrokesSnapshots.Destroy(freed);
    userStrokesSnapshots = UndoStack(maxUndoSteps);
    GetScene().GetScheduler().Workers().Submit(
        [tiles = std::make_shared<std::vector<std::shared_ptr<engine::TilePixels>>>(std::move(freed))] {
            tiles->clear();
        });
    // Destroyed at the end of the frame, and hidden now: the frame that shows what comes next does
    // not draw the closed page under it.
    if (engine::Object* root = contentRoot.Get())
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            root->Child(i)->SetActive(false);
            GetScene().Destroy(root->Child(i));
        }
    if (SpriteStretch* background = backgroundSprite.Get())
        background->GetObject().SetActive(false);
}

engine::Task<void> PaintController::ReleaseSheetAsync(std::shared_ptr<engine::Texture> sheet) {
    // The closed page's objects are destroyed at the end of this frame, and drawn until then; a
    // restore still reading the sheet on a worker lands first, and so does a thumbnail drawn from it.
    co_await engine::NextFrame();
    while ((restoreTask.Valid() && !restoreTask.IsDone()) || !thumbnailBeingDrawn.expired())
        co_await engine::NextFrame();
    // A sheet being prepared is being read on a worker.
    if (sheet != openSheet && sheet != prepared.sheet) {
        auto freed = std::make_shared<engine::Image>();
        sheet->Release(*freed);
        GetScene().GetScheduler().Workers().Submit([freed] {
            *freed = engine::Image();
            engine::ReturnFreeMemory();
        });
    }
}

void PaintController::ShowEffect(engine::Vector3 point, engine::Color colour) {
    if (currentPintStrokeEffectInstance)
        return;
    const ParticleSystemController* effectTemplate = paintStrokeEffectTemplate.Get();
    if (!effectTemplate)
        return;
    engine::Object* effect =
        GetScene().Instantiate(effectTemplate->GetObject(), point, engine::Quaternion::Identity());
    currentPintStrokeEffectInstance = effect->GetComponent<ParticleSystemController>();
    if (ParticleSystemController* instance = currentPintStrokeEffectInstance.Get())
        instance->SetColor(colour);
}

void PaintController::HideEffect() {
    if (ParticleSystemController* instance = currentPintStrokeEffectInstance.Get())
        instance->Stop();
}

} // namespace tintwell
