/*
 * Turns touch, wheel and secondary-drag events into changes of one view of the open page.
 * FollowPage resets the view and drops any gesture when the page changes, and CanZoom then refuses
 * gestures until Frame has supplied a framing for the new page. The second finger down starts a
 * pinch, which cancels the stroke and holds painting; finger moves place the view from the values
 * stored at that start. Update lets painting go again once no finger is down.
 */
#include "painting/ZoomController.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "engine/ui/Button.h"
#include "painting/PaintController.h"

#include <cmath>

namespace tintwell {

void ZoomController::Start() {
    auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    if (!touch)
        return;
    touch->enhancedTouchSupport.Enable();
    // The listeners capture a handle instead of `this`, so an event raised after the component is
    // destroyed does nothing.
    engine::Handle<ZoomController> self = this;
    touch->onFingerDown.AddListener([self](const engine::Finger& f) {
        if (self)
            self->OnFingerDown(f);
    });
    touch->onFingerMove.AddListener([self](const engine::Finger& f) {
        if (self)
            self->OnFingerMove(f);
    });
    touch->onFingerUp.AddListener([self](const engine::Finger& f) {
        if (self)
            self->OnFingerUp(f);
    });
    touch->onWheel.AddListener([self](const engine::WheelTurn& w) {
        if (self)
            self->OnWheel(w);
    });
    touch->onSecondaryDrag.AddListener([self](const engine::SecondaryDrag& d) {
        if (self)
            self->OnSecondaryDrag(d);
    });
}

void ZoomController::Frame(const engine::Object* drawing, const PageFraming& framing) {
    FollowPage();
    if (drawing && drawing == framedDrawing.Get()) {
        view.Frame(framing);
        // Only a page's first framing resets the view; later ones must keep the zoom reached so
        // far.
        if (!framed)
            view.Reset();
        framed = true;
    }
}

void ZoomController::FollowPage() {
    const PaintController* paint = paintController.Get();
    engine::Object* open = paint && paint->DrawingRenderTexture() ? paint->CurrentDrawing() : nullptr;
    // The handle also reads null once the framed drawing is destroyed, so null equal to null is
    // not proof that nothing changed: if `framed` is still set, a page has just gone and its state
    // must be cleared.
    if (open == framedDrawing.Get() && (open || !framed))
        return;
    framedDrawing = open;
    framed = false;
    pinch.reset();
    panning = false;
    view.Reset();
}

bool ZoomController::CanZoom() const {
    const PaintController* paint = paintController.Get();
    return framed && framedDrawing && paint && paint->CurrentDrawing() == framedDrawing.Get() &&
           paint->DrawingRenderTexture() && !paint->IsReplaying();
}

bool ZoomController::IsOverUi(engine::Vector2 screenPosition) const {
    const auto* events = GetScene().GetSystem<engine::EventSystem>();
    if (!events)
        return false;
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(screenPosition);
    // Only the first hit decides, so a UI object further down the list does not block the gesture.
    return !hits.empty() && hits.front().object && hits.front().object->Layer() == engine::Layers::UI;
}

const engine::Touch* ZoomController::DownTouch(int fingerIndex) const {
    const auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    if (!touch)
        return nullptr;
    for (const engine::Touch& t : touch->ActiveTouches())
        if (t.fingerIndex == fingerIndex && !t.IsEnded())
            return &t;
    return nullptr;
}

// Ended touches can still be listed, so they are left out of the count here as they are in
// DownTouch.
int ZoomController::FingersDown() const {
    const auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    int count = 0;
    if (touch)
        for (const engine::Touch& t : touch->ActiveTouches())
            count += !t.IsEnded();
    return count;
}

void ZoomController::OnFingerDown(const engine::Finger& finger) {
    FollowPage();
    PaintController* paint = paintController.Get();
    // The count must be exactly two, so a third finger starts nothing. Once one finger of a pinch
    // has lifted, putting another down can start a new pinch with the one that stayed.
    if (!CanZoom() || pinch || FingersDown() != 2)
        return;
    const engine::Touch* second = DownTouch(finger.index);
    const engine::Touch* first = nullptr;
    const auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    for (const engine::Touch& t : touch->ActiveTouches())
        if (!t.IsEnded() && t.fingerIndex != finger.index)
            first = &t;
    if (!first || !second)
        return;
    // The small margin keeps a finger landing right at the limit from being refused by rounding.
    // With a limit of 0.15, a gap of 0.1 seconds counts as together and 0.2 does not.
    const bool together = GetScene().GetTime().time - first->startTime <= secondFingerSeconds + 1e-6;
    // A stroke well under way keeps its finger: the second one is a resting hand, not a pinch.
    if (paint->IsStroking() && !together)
        return;
    // The first finger may have moved since it landed, so it is judged by where it started.
    if (IsOverUi(first->startScreenPosition) || IsOverUi(second->screenPosition))
        return;
    paint->CancelStroke();
    // The hold outlasts the pinch: OnFingerUp ends only the pinch, and the finger still down must
    // not begin to paint.
    paint->HoldPainting(true);
    const engine::Vector2 middle = (first->screenPosition + second->screenPosition) * 0.5f;
    const float distance = engine::Vector2::Distance(first->screenPosition, second->screenPosition);
    // The distance is kept at 1 or more because OnFingerMove divides by it.
    pinch = Pinch{first->fingerIndex, second->fingerIndex, view.ScreenToWorld(middle),
                  std::max(distance, 1.0f), view.Scale()};
}

void ZoomController::OnFingerMove(const engine::Finger& finger) {
    if (!pinch || (finger.index != pinch->fingerA && finger.index != pinch->fingerB) || !CanZoom())
        return;
    const engine::Touch* a = DownTouch(pinch->fingerA);
    const engine::Touch* b = DownTouch(pinch->fingerB);
    if (!a || !b)
        return;
    const engine::Vector2 middle = (a->screenPosition + b->screenPosition) * 0.5f;
    const float distance = engine::Vector2::Distance(a->screenPosition, b->screenPosition);
    // Scale is worked out from the pinch's start, not from the last move, so errors do not build
    // up and spreading past the limit is undone by closing the fingers again. Started at scale 2
    // with fingers 100 pixels apart, a spread to 150 gives 3.
    view.Place(pinch->world, middle, pinch->scale * std::max(distance, 1.0f) / pinch->distance);
}

void ZoomController::OnFingerUp(const engine::Finger& finger) {
    if (pinch && (finger.index == pinch->fingerA || finger.index == pinch->fingerB))
        pinch.reset();
}

void ZoomController::OnWheel(const engine::WheelTurn& turn) {
    FollowPage();
    if (!CanZoom() || IsOverUi(turn.screenPosition))
        return;
    // The power makes equal turns multiply equally: at 1.25 per notch, two notches give 1.5625
    // times the scale and minus one gives 0.8, so turning back returns to the earlier scale unless
    // a limit was met.
    view.ZoomAbout(turn.screenPosition, view.Scale() * std::pow(wheelNotchScale, turn.notches));
}

void ZoomController::OnSecondaryDrag(const engine::SecondaryDrag& drag) {
    FollowPage();
    switch (drag.phase) {
    case engine::TouchPhase::Began:
        // Decided once, at the start: a drag that begins over UI does not pan even after it has
        // left it.
        panning = CanZoom() && !IsOverUi(drag.screenPosition);
        break;
    case engine::TouchPhase::Moved:
        if (panning && CanZoom())
            view.Pan(drag.delta);
        break;
    // The closing event can carry a last movement, which is applied before the pan ends.
    default:
        if (panning && CanZoom())
            view.Pan(drag.delta);
        panning = false;
        break;
    }
}

void ZoomController::Update() {
    FollowPage();
    // Each frame of a pinch shows the page at a new size: drawn quickly, and properly once it ends.
    if (engine::Renderer* renderer = GetScene().GetSystem<engine::Renderer>();
        renderer && renderer->Backend())
        renderer->Backend()->quickStretches = IsPinching();
    // Released only once every finger is up and this frame's ups have been dropped, so the lift that
    // ends a pinch shows no stroke-end effect.
    if (PaintController* paint = paintController.Get();
        paint && paint->IsPaintingHeld() && FingersDown() == 0)
        paint->HoldPainting(false);
    if (engine::Button* fit = zoomFitButton.Get()) {
        const bool shown = CanZoom() && view.IsZoomed();
        if (fit->GetObject().ActiveSelf() != shown)
            fit->GetObject().SetActive(shown);
    }
}

std::optional<engine::Vector2> ZoomController::CentreInPagePixels() const {
    if (!CanZoom())
        return std::nullopt;
    float pixelsPerUnit = 0;
    for (const engine::SpriteRenderer* renderer :
         framedDrawing->GetComponentsInChildren<engine::SpriteRenderer>())
        if (renderer->sprite) {
            pixelsPerUnit = renderer->sprite->PixelsPerUnit();
            break;
        }
    // Written as a negation so that NaN is turned away along with 0, the value left when no child
    // has a sprite.
    if (!(pixelsPerUnit > 0))
        return std::nullopt;
    const PageFraming& framing = view.Framing();
    // World y grows upwards and page pixels grow downwards, so the top edge adds the half-height
    // and y is subtracted from it. For a page centred at (0, 0) with half-size (4, 3) and 100
    // pixels per unit, a view centre of (1, 1) gives (500, 200).
    const engine::Vector2 topLeft{framing.pageCentre.x - framing.pageHalfSize.x,
                                  framing.pageCentre.y + framing.pageHalfSize.y};
    return engine::Vector2{(view.Centre().x - topLeft.x) * pixelsPerUnit,
                           (topLeft.y - view.Centre().y) * pixelsPerUnit};
}

} // namespace tintwell
