/*
 * Turns touches into brush strokes on the parts of a page. A press picks the part under the
 * finger, saves the layer for undo and starts a stroke; moves add points while the finger is on
 * that part; a lift shows the closing effect, and CancelStroke rolls layer, brush and recording
 * back. The handlers share targetDrawingItem, isPointerInsideDrawing and strokeIsLive, and the
 * selected brush carries the current stroke command between them. Update runs beside them,
 * smoothing the finger speed that new points take and silencing a resting finger.
 */
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "painting/PaintController.h"
#include "painting/ZoomController.h"
#include "services/Utilities.h"

#include <algorithm>

namespace tintwell {

namespace {

// An object without a sprite renderer counts as order 0, so it ranks above parts with a negative
// order.
int SortingOrderOf(const engine::Object& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sortingOrder : 0;
}

constexpr float StationaryStopSeconds = 0.2f;

} // namespace

const std::vector<engine::Touch>* PaintController::ActiveTouches() const {
    const auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    return touch ? &touch->ActiveTouches() : nullptr;
}

// Looks at the first touch and the first raycast hit alone: UI further down the hit list does not
// block painting.
bool PaintController::IsHittingUIArea() const {
    const std::vector<engine::Touch>* touches = ActiveTouches();
    const auto* events = GetScene().GetSystem<engine::EventSystem>();
    if (!touches || touches->empty() || !events)
        return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(touches->front().screenPosition);
    return !hits.empty() && hits.front().object && hits.front().object->Layer() == engine::Layers::UI;
}

// Taking off the camera's z brings the point to the z = 0 plane: with the camera at z = -10 the
// added vector is (0, 0, 10), which cancels the depth of a point returned at the camera. With no
// main camera the screen coordinates pass through unchanged.
engine::Vector3 PaintController::ToWorldPos(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera)
        return {screenPosition.x, screenPosition.y, 0};
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}) +
           engine::Vector3{0, 0, -1} * camera->GetTransform().Position().z;
}

// Swaps the touched part for an overlapping one that ranks above it at the same point. With the
// touched part at order 3 and others at 2 and 5 under the finger, 5 wins; with 2 alone, the
// touched part stays. A part without a polygon collider, or a null one, comes back as given.
engine::Object* PaintController::GetCorrectImagePart(engine::Object* part,
                                                     engine::Vector2 screenPosition) const {
    const auto* collider = part ? part->GetComponent<engine::PolygonCollider2D>() : nullptr;
    if (!collider)
        return part;
    const engine::Vector2 p = ToWorldPos(screenPosition).XY();
    std::vector<engine::PolygonCollider2D*> candidates;
    engine::Physics2D::OverlapCollider(*collider, candidates);
    std::erase_if(candidates, [&](const engine::PolygonCollider2D* c) { return !c->OverlapPoint(p); });
    // Ascending, so the last candidate has the highest order; equal orders stay as the overlap
    // query gave them, and the last of those wins.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto* a, const auto* b) {
        return SortingOrderOf(a->GetObject()) < SortingOrderOf(b->GetObject());
    });
    engine::Object* top = candidates.empty() ? part : &candidates.back()->GetObject();
    // Only sorting orders count, never sorting layers; an equal order goes to the overlapping part.
    return SortingOrderOf(*top) < SortingOrderOf(*part) ? part : top;
}

void PaintController::OnPointerDown(engine::Vector2 screenPosition, engine::Object* part) {
    // A press during a replay only ends it; painting takes another press.
    if (IsReplaying()) {
        StopReplay();
        return;
    }
    BrushFactory* factory = brushFactory.Get();
    if (paintingHeld || IsHittingUIArea() || !factory || !factory->SelectedBrush())
        return;
    isPointerInsideDrawing = true;
    targetDrawingItem = GetCorrectImagePart(part, screenPosition);
    const std::string brushName = factory->SelectedBrush()->GetObject().Name();
    auto strokeCommand = std::make_shared<StrokeCommand>(brushName, targetDrawingItem.Get(),
                                                         ToWorldPos(screenPosition), engine::Color::White());
    strokeCommand->SetId(commandIds.GetNextInteger());
    BrushBase* brush = nullptr;
    try {
        brush = factory->SelectBrush(brushName);
    } catch (const std::exception& error) {
        // The selected brush left the catalogue: the touch is dropped, the child is told nothing.
        Utilities::PrintWarning(std::string("stroke not started: ") + error.what());
    }
    if (!brush || !isPointerInsideDrawing)
        return;
    // Must come before ProccessStroke: CancelStroke and Undo go back to this copy, so it may not
    // hold paint of the new stroke.
    TakeUserStrokeSnapshot();
    brush->viewMagnification = ViewMagnification();
    brush->ProccessStroke(strokeCommand, targetDrawingItem.Get());
    // Set only once the snapshot is on the stack, since CancelStroke takes the newest one off for
    // a live stroke.
    strokeIsLive = true;
    if (CommandsRecorder* recorder = commandsRecorder.Get()) {
        recorder->CaptureNewStroke(strokeCommand);
        // The count already includes this stroke's snapshot, which ties the recorder's steps to
        // what Undo can take back.
        recorder->KeepLatestSteps(userStrokesSnapshots.Count());
    }
    if (brush->brushAsset && brush->brushAsset->hasSound)
        if (IAudioController* audio = audioController.Get())
            audio->PlayBrushSound(brush, 1);
}

// Adds one point for the first finger; further fingers are ignored. A cancelled stroke has no
// target, which stops a finger that is still down from drawing on.
void PaintController::OnFingerMove(const engine::Finger& finger) {
    if (finger.index > 0 || paintingHeld || IsHittingUIArea() || IsReplaying())
        return;
    BrushBase* brush = brushFactory ? brushFactory->SelectedBrush() : nullptr;
    if (!brush || !brush->CurrentStrokeCommand() || !targetDrawingItem || !isPointerInsideDrawing)
        return;
    auto pointCommand = std::make_shared<PointCommand>(ToWorldPos(finger.screenPosition), smoothSpeed);
    pointCommand->SetId(commandIds.GetNextInteger());
    const bool drawn = brush->ProccessPoint(*pointCommand);
    // The point is recorded whether or not the brush drew it, but only if the recorder is
    // capturing this very stroke; the sound below does need a drawn point.
    if (CommandsRecorder* recorder = commandsRecorder.Get();
        recorder && recorder->IsCapturing(brush->CurrentStrokeCommand().get()))
        recorder->CapturePointProccess(pointCommand);
    if (drawn && brush->brushAsset && !brush->brushAsset->doNotPlayWhilePainting)
        if (IAudioController* audio = audioController.Get())
            audio->PlayBrushSound(brush, smoothSpeed);
}

// Once a target is set only that part counts as inside, so crossing into a neighbour adds no
// points there; with no target, entering any part counts.
void PaintController::OnPointerEnter(engine::Object* part) {
    const engine::Object* target = targetDrawingItem.Get();
    isPointerInsideDrawing = !target || part == target;
}

void PaintController::OnPointerExit(engine::Object*) {
    isPointerInsideDrawing = false;
}

// While paintingHeld is set the lift is ignored and strokeIsLive keeps its value, so CancelStroke
// can still take the stroke back. Otherwise the stroke is final here and a later CancelStroke does
// nothing.
void PaintController::OnPointerUp(engine::Vector2 screenPosition, engine::Object*) {
    if (paintingHeld)
        return;
    strokeIsLive = false;
    BrushBase* brush = brushFactory ? brushFactory->SelectedBrush() : nullptr;
    if (brush && brush->CurrentStrokeCommand())
        EndStroke(screenPosition);
}

void PaintController::CancelStroke() {
    if (!strokeIsLive)
        return;
    strokeIsLive = false;
    BrushBase* brush = brushFactory ? brushFactory->SelectedBrush() : nullptr;
    if (brush && brush->CurrentStrokeCommand())
        brush->ResumeFrom(brush->CurrentStrokeCommand()->StartingBrushState());
    if (IAudioController* audio = audioController.Get(); audio && brush)
        audio->StopBrusheSound(brush);
    // The snapshot the stroke took at its start is the newest: the layer goes back to it.
    if (userStrokesSnapshots.Count() > 0) {
        std::shared_ptr<engine::RenderTexture> before = userStrokesSnapshots.RemoveFromUndoStack();
        RestoreTexture(*before);
        before->Release();
    }
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->DropLastStroke();
    // Nothing may extend it again, not even a finger that comes back onto its part.
    targetDrawingItem = nullptr;
    isPointerInsideDrawing = false;
}

float PaintController::ViewMagnification() const {
    const ZoomController* zoom = zoomController.Get();
    return zoom ? zoom->View().Scale() : 1.0f;
}

void PaintController::EndStroke(engine::Vector2 screenPosition) {
    BrushBase* brush = brushFactory ? brushFactory->SelectedBrush() : nullptr;
    if (!brush || !brush->brushAsset || !brush->brushAsset->PrefferedStrokeColor())
        return;
    // Only where the stroke ended on the page: at the lift when that is on the stroke's part, else at
    // the last point drawn there; a stroke whose finger and paint both left the part sparkles nowhere.
    const engine::Vector3 lift = ToWorldPos(screenPosition);
    const engine::Color colour = brush->brushAsset->PrefferedStrokeColor()->color;
    if (IsOnStrokePart(lift))
        ShowEffect(lift, colour);
    else if (IsOnStrokePart(brush->LastDrawnPoint()))
        ShowEffect(brush->LastDrawnPoint(), colour);
}

// A part without a polygon collider never matches, so a stroke on it ends with no effect.
bool PaintController::IsOnStrokePart(engine::Vector3 point) const {
    const engine::Object* part = targetDrawingItem.Get();
    const auto* collider = part ? part->GetComponent<engine::PolygonCollider2D>() : nullptr;
    return collider && collider->OverlapPoint(point.XY());
}

void PaintController::Update() {
    BrushBase* brush = brushFactory ? brushFactory->SelectedBrush() : nullptr;
    if (!brush)
        return;
    StopBrushSoundIfTouchIsStationaryOrEnded(*brush);
    UpdateStrokeSpeed(*brush);
    PrepareBrushAhead(*brush);
}

// Prepares again only when the brush, the opened drawing or the screen size changes, so Update can
// call it every frame. Zoom is not in the key; OnPointerDown hands the brush the current
// magnification instead.
void PaintController::PrepareBrushAhead(BrushBase& brush) {
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const BrushPreparedFor now{&brush, currentDrawing ? openedDrawings : 0, screen.Width(), screen.Height()};
    if (now == brushPreparedFor)
        return;
    brushPreparedFor = now;
    // The parts share one layer and one scale: the first stands for them all.
    const std::vector<engine::SpriteRenderer*> parts = GetPaintableImageParts();
    if (!parts.empty())
        brush.PrepareFor(*parts.front(), ViewMagnification());
}

// Dividing by the magnification makes the speed one over the page, not the glass: a delta of
// length 30 at magnification 2 over 0.02 s gives 750, which is then scaled by
// MaxExpectedFingerSpeed and clamped to 0..1. With no touch, or a frame of zero length, the target
// is 0.
void PaintController::UpdateStrokeSpeed(const BrushBase& brush) {
    const float deltaTime = GetScene().GetTime().deltaTime;
    float target = 0;
    const std::vector<engine::Touch>* touches = ActiveTouches();
    if (touches && !touches->empty() && deltaTime > 0)
        target = engine::Clamp01(touches->front().delta.Length() / ViewMagnification() / deltaTime /
                                 MaxExpectedFingerSpeed);
    // The floor keeps the smoothing time above zero for a brush with no asset or a time of 0.
    const float smoothTime = std::max(brush.brushAsset ? brush.brushAsset->smoothTime : 0.0f, 0.0001f);
    smoothSpeed = engine::SmoothDamp(smoothSpeed, target, currentSpeedVel, smoothTime, deltaTime);
}

// Follows the first touch only. A timeBeforeStationary of -1 means no rest is being timed; the
// first stationary frame stores the time, and a moving finger resets it. A finger at rest since
// 10.0 s loses its sound on the first frame past 10.2 s.
void PaintController::StopBrushSoundIfTouchIsStationaryOrEnded(BrushBase& brush) {
    const std::vector<engine::Touch>* touches = ActiveTouches();
    if (!touches || touches->empty())
        return;
    IAudioController* audio = audioController.Get();
    const double now = GetScene().GetTime().time;
    switch (touches->front().phase) {
    case engine::TouchPhase::Ended:
        if (audio)
            audio->StopBrusheSound(&brush);
        break;
    case engine::TouchPhase::Stationary:
        if (timeBeforeStationary == -1)
            timeBeforeStationary = now;
        if (now - timeBeforeStationary > StationaryStopSeconds && audio)
            audio->StopBrusheSound(&brush);
        break;
    default:
        timeBeforeStationary = -1;
        break;
    }
}

} // namespace tintwell
