/*
 * Reduces pointer events to two flags, pressed and inside, and after each change lets ShowState
 * work out the whole look again from them. Only the punch keeps state of its own, as it must
 * restore the scale it found.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"

namespace engine {

Graphic* Selectable::Target() const {
    if (Graphic* graphic = targetGraphic.Get())
        return graphic;
    return GetObject().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    inside_ = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ShowState();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back pressed; ShowState then also undoes a punch.
    pressed_ = false;
    inside_ = false;
    ShowState();
}

void Selectable::ShowState() {
    Graphic* target = Target();
    if (!target)
        return;
    bool enabled = interactable && IsActiveAndEnabled();
    Color tint = Color::White();
    if (transition == SelectableTransition::ColorTint) {
        tint = !enabled      ? colors.disabledColor
               : IsPressed() ? colors.pressedColor
               : inside_     ? colors.highlightedColor
                             : colors.normalColor;
    }
    target->SetStateTint(tint);
    // Called for every transition, so a punch is released even if the transition was changed while
    // pressed.
    Punch(transition == SelectableTransition::ScalePunch && enabled && IsPressed());
}

void Selectable::Punch(bool down) {
    Graphic* target = Target();
    // A second punch would save the shrunken scale as the rest scale: 1 would become 0.9, then
    // 0.81.
    if (!target || down == punched_)
        return;
    Transform& transform = target->GetTransform();
    if (down) {
        restScale_ = transform.LocalScale();
        transform.SetLocalScale(restScale_ * pressedScale);
    } else {
        transform.SetLocalScale(restScale_);
    }
    punched_ = down;
}

} // namespace engine
