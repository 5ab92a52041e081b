/*
 * Scrolls content by writing its anchored position, with OutOfBounds as the shared measure of how
 * far it must be moved back. While dragging, OnDrag places the content from the pointer and
 * LateStep only measures its velocity; after release LateStep uses that velocity to glide, or
 * springs back from an edge. LateStep also raises onValueChanged, so moves made by code are
 * reported at the next step. Enabling registers the object with the UI system and disabling
 * removes it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr RectAxis Axes[] = {RectAxis::Horizontal, RectAxis::Vertical};

float MinOf(const Rect& r, RectAxis axis) {
    return axis == RectAxis::Horizontal ? r.x : r.y;
}
float SizeOf(const Rect& r, RectAxis axis) {
    return axis == RectAxis::Horizontal ? r.width : r.height;
}

// How far an elastic edge gives for a pull of `overStretching`: less and less, never beyond the view.
float RubberDelta(float overStretching, float viewSize) {
    // In a view of 100, a pull of 100 gives 1 - 1 / 1.55, about 35, and a pull of 200 about 52.
    // The sign follows the pull.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* view = viewport.Get())
        return *view;
    return RectTransform::Of(GetObject());
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect().GetRect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    if (!c)
        return {};
    RectTransform& view = ViewRect();
    // The corners go through world space into the view's space, so the result is the axis-aligned
    // box around content that may be scaled or rotated.
    Matrix4x4 toView = view.LocalToWorldMatrix().Inverse() * c->LocalToWorldMatrix();
    float inf = std::numeric_limits<float>::infinity();
    Vector2 min{inf, inf}, max{-inf, -inf};
    for (const Vector3& corner : c->GetLocalCorners()) {
        Vector3 p = toView.MultiplyPoint(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Rect bounds{min.x, min.y, max.x - min.x, max.y - min.y};
    Rect viewBounds = ViewBounds();
    Vector2 pivot = c->Pivot();
    // Content 200 wide in a view of 300 has an excess of 100: with pivot 0 the box grows to the
    // right, with pivot 1 its left side moves 100 to the left. The scrollable length on that axis
    // is then zero.
    if (float excess = viewBounds.width - bounds.width; excess > 0) {
        bounds.x -= excess * pivot.x;
        bounds.width = viewBounds.width;
    }
    if (float excess = viewBounds.height - bounds.height; excess > 0) {
        bounds.y -= excess * pivot.y;
        bounds.height = viewBounds.height;
    }
    return bounds;
}

float ScrollRect::NormalizedOn(RectAxis axis) const {
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    float hidden = SizeOf(bounds, axis) - SizeOf(view, axis);
    // Nothing to scroll means no length to divide by, so the answer is one end or the other.
    if (hidden <= 0)
        return MinOf(view, axis) > MinOf(bounds, axis) ? 1.0f : 0.0f;
    // With the view starting at 0 and 100 long, and content starting at -50 and 300 long, 50 of
    // 200 hidden units have passed: 0.25.
    return (MinOf(view, axis) - MinOf(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(RectAxis axis, float value) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    if (movementType == MovementType::Clamped)
        value = Clamp01(value);
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    float hidden = SizeOf(bounds, axis) - SizeOf(view, axis);
    // The inverse of NormalizedOn: 0.25 of 200 hidden units puts the content's start 50 before the
    // view's. The other movement types accept values outside 0..1 here.
    float wantedMin = MinOf(view, axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    SetAxisOf(position, axis, AxisOf(position, axis) + wantedMin - MinOf(bounds, axis));
    c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

Vector2 ScrollRect::OutOfBounds(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    for (RectAxis axis : Axes) {
        if (!Scrolls(axis))
            continue;
        float min = MinOf(bounds, axis) + AxisOf(delta, axis);
        float max = min + SizeOf(bounds, axis);
        float viewMin = MinOf(view, axis);
        float viewMax = viewMin + SizeOf(view, axis);
        // A gap is an edge of the content inside the view; one at the start (left, top) is closed first.
        bool across = axis == RectAxis::Horizontal;
        // The offset is the correction to add, not the overshoot itself. Content starting 20 to
        // the right of the view's left side has a start gap of 20 and gets -20. Gaps up to 0.001
        // are ignored as rounding noise.
        float startGap = across ? min - viewMin : viewMax - max;
        float endGap = across ? viewMax - max : min - viewMin;
        if (startGap > 0.001f)
            SetAxisOf(offset, axis, across ? -startGap : startGap);
        else if (endGap > 0.001f)
            SetAxisOf(offset, axis, across ? endGap : -endGap);
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    Vector2 current = c->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current)
        c->SetAnchoredPosition(position);
}

std::optional<Vector2> ScrollRect::PointerInContentParent(Vector2 screen) const {
    RectTransform* c = content.Get();
    RectTransform* parent = c ? c->ParentRect() : nullptr;
    Canvas* canvas = parent ? parent->RootCanvas() : nullptr;
    if (!canvas)
        return std::nullopt;
    return parent->InverseTransformPoint(canvas->ScreenToWorld(screen)).XY();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content)
        return;
    // Measured from the press, not from where the drag was recognised, so the first OnDrag
    // includes the distance covered in between.
    std::optional<Vector2> pointer = PointerInContentParent(data.pressPosition);
    if (!pointer)
        return;
    pointerStart_ = *pointer;
    contentStart_ = content->AnchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled() || !content)
        return;
    std::optional<Vector2> pointer = PointerInContentParent(data.position);
    if (!pointer)
        return;
    // Computed from the start of the drag each time, so edge corrections do not build up from one
    // event to the next.
    Vector2 position = contentStart_ + (*pointer - pointerStart_);
    Vector2 offset = OutOfBounds(position - content->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly at the edge; an elastic edge gives part of the
    // pull back. Pulled 100 past the left edge of a view of 100, the offset is -100 and the
    // content ends about 35 out.
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        for (RectAxis axis : Axes)
            if (AxisOf(offset, axis) != 0)
                SetAxisOf(position, axis,
                          AxisOf(position, axis) - RubberDelta(AxisOf(offset, axis), SizeOf(view, axis)));
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateStep(float deltaTime) {
    RectTransform* c = content.Get();
    if (!c || deltaTime <= 0)
        return;
    Vector2 offset = OutOfBounds({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->AnchoredPosition();
        for (RectAxis axis : Axes) {
            float speed = AxisOf(velocity_, axis);
            float out = AxisOf(offset, axis);
            if (movementType == MovementType::Elastic && out != 0) {
                float at = AxisOf(position, axis);
                // The target is the edge, `out` away from the current position; the speed is kept
                // in velocity_ so the spring continues smoothly in the next frame.
                SetAxisOf(position, axis, SmoothDamp(at, at + out, speed, elasticity, deltaTime));
                if (std::abs(speed) < 1)
                    speed = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
                // 1000 is about 367 after half a second, however many steps that took. Below 1 it
                // is set to zero, so the glide ends.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
                SetAxisOf(position, axis, AxisOf(position, axis) + speed * deltaTime);
            } else {
                speed = 0;
            }
            SetAxisOf(velocity_, axis, speed);
        }
        if (movementType == MovementType::Clamped)
            position += OutOfBounds(position - c->AnchoredPosition());
        MoveContent(position);
    }
    if (dragging_ && inertia) {
        // previousPosition_ still holds the last step's position here, so this must come before
        // the update below. The blend evens out jerky input: a step of 0.02 s takes in 20 percent
        // of the new measurement, and one of 0.1 s or more takes all of it.
        Vector2 measured = (c->AnchoredPosition() - previousPosition_) / deltaTime;
        velocity_ = Vector2::Lerp(velocity_, measured, std::min(1.0f, deltaTime * 10));
    }
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vector2 now = c->AnchoredPosition();
    // A resized view or content changes the normalised position too, so the bounds are compared as
    // well. The new values are stored before the event, so a handler that moves the content causes
    // another event in the next step.
    if (now != previousPosition_ || !(view == previousViewBounds_) || !(bounds == previousContentBounds_)) {
        previousPosition_ = now;
        previousViewBounds_ = view;
        previousContentBounds_ = bounds;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::OnEnable() {
    UISystem::Get(GetScene()).Add(this);
}

void ScrollRect::OnDisable() {
    UISystem::Get(GetScene()).Remove(this);
    // Ending the drag here makes later OnDrag calls return early, even if the object is enabled
    // again during the same gesture.
    dragging_ = false;
    velocity_ = {};
}

} // namespace engine
