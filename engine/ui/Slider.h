#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between minValue and maxValue (0..1 by default), always clamped, shown by a fill rect that
// grows from the start edge and a handle rect that sits at the value; a finger sets the value where it
// presses and drags. onValueChanged carries the new value when it changes.
class Slider final : public ComponentOf<Slider, Selectable>, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the start of the track, 1 at its end.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    float Clamped(float value) const;
    void ShowValue();
    void FollowPointer(const PointerEventData& data);
    RectTransform& Track() const;

    float value_ = 0;
};

} // namespace engine
