/*
 * Turns a pointer position into a number inside a range and shows that number by moving the
 * anchors of the fill and handle rects. The pointer handlers lead through FollowPointer and
 * SetNormalizedValue to SetValue, which clamps, redraws and then notifies. The range may run
 * either way, so minValue can be the larger end.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

RectAxis AxisOfDirection(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? RectAxis::Horizontal
                                                                                      : RectAxis::Vertical;
}

} // namespace

float Slider::Clamped(float value) const {
    // std::clamp requires low <= high, so the ends are sorted first. A slider from 10 down to 0
    // clamps 12 to 10.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    return std::clamp(value, low, high);
}

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    // Compares after clamping: a 0..1 slider already at 1 that is set to 5 stays at 1 and tells no
    // listener.
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamped(value);
    ShowValue();
}

float Slider::NormalizedValue() const {
    // A range of zero length has no place to measure, so it counts as the start.
    return minValue == maxValue ? 0 : InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Lerp(minValue, maxValue, Clamp01(normalized)));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    RectAxis axis = AxisOfDirection(direction);
    bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        // Only the slider's axis is replaced; the anchors across it stay. At t = 0.25 the fill
        // spans 0..0.25, or 0.75..1 when reversed.
        SetAxisOf(min, axis, reversed ? 1 - t : 0);
        SetAxisOf(max, axis, reversed ? 1 : t);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        float at = reversed ? 1 - t : t;
        SetAxisOf(min, axis, at);
        SetAxisOf(max, axis, at);
        handle->SetAnchors(min, max);
    }
}

// The rect the fill or the handle moves along: their parent, or the slider itself.
RectTransform& Slider::Track() const {
    // The fill is asked first, so its parent wins when fill and handle have different parents.
    for (RectTransform* moving : {fillRect.Get(), handleRect.Get()})
        if (moving)
            if (RectTransform* parent = moving->ParentRect())
                return *parent;
    return RectTransform::Of(GetObject());
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform& track = Track();
    Canvas* canvas = track.RootCanvas();
    if (!canvas)
        return;
    Vector3 local = track.InverseTransformPoint(canvas->ScreenToWorld(data.position));
    Rect r = track.GetRect();
    RectAxis axis = AxisOfDirection(direction);
    float start = axis == RectAxis::Horizontal ? r.x : r.y;
    float length = axis == RectAxis::Horizontal ? r.width : r.height;
    // A collapsed track would make the division below meaningless, so the value is left alone.
    if (length <= 0)
        return;
    // On a track 200 wide starting at x = -100, a press at local x = 50 gives (50 + 100) / 200 =
    // 0.75, or 0.25 when reversed.
    float t = Clamp01(((axis == RectAxis::Horizontal ? local.x : local.y) - start) / length);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        FollowPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data) {
    if (IsInteractable())
        FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        FollowPointer(data);
}

} // namespace engine
