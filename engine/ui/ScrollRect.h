#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view that a finger drags its content through. The content (a direct child of the viewport, usually
// sized by a layout group and a content size fitter) moves on the enabled axes; at the edges it stretches
// elastically and springs back, stops hard (clamped), or goes on (unrestricted). Released with speed, it
// glides on and slows down (inertia). A drag that starts on a button inside takes the gesture away from
// the button, which then is not pressed.
//
// The normalised position is 0..1 over the scrollable length on each axis: horizontal 0 shows the
// content's left end, vertical 1 its top. Bounds are measured in the viewport's space.
class ScrollRect final : public ComponentOf<ScrollRect>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport; // none: the scroll view's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // the speed left after a second of gliding
    Event<Vector2> onValueChanged;   // the normalised position, after the content moved

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedOn(RectAxis::Horizontal); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(RectAxis::Horizontal, value); }
    float VerticalNormalizedPosition() const { return NormalizedOn(RectAxis::Vertical); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(RectAxis::Vertical, value); }

    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    RectTransform& ViewRect() const;
    // In the viewport's space; content smaller than the view counts as the view's size, kept at its pivot.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // One frame of gliding and springing back; the UI system runs it after the layout.
    void LateStep(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float NormalizedOn(RectAxis axis) const;
    void SetNormalizedOn(RectAxis axis, float value);
    // How far the content, moved by `delta`, would be outside the view.
    Vector2 OutOfBounds(Vector2 delta) const;
    void MoveContent(Vector2 anchoredPosition);
    bool Scrolls(RectAxis axis) const { return axis == RectAxis::Horizontal ? horizontal : vertical; }
    std::optional<Vector2> PointerInContentParent(Vector2 screen) const;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Rect previousContentBounds_;
    Rect previousViewBounds_;
};

} // namespace engine
