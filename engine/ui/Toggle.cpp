/*
 * Holds an on/off state and shows it by enabling one of two graphics; a click goes through
 * SetIsOn, which updates the graphics before it tells the listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphics();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphics();
}

void Toggle::ShowGraphics() {
    if (Graphic* on = graphic.Get())
        on->SetEnabled(isOn_);
    if (Graphic* off = offGraphic.Get())
        off->SetEnabled(!isOn_);
}

} // namespace engine
