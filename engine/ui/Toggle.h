#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch that a tap flips. `graphic` is shown while on and `offGraphic` while off (each by
// enabling it). onValueChanged carries the new state; SetIsOnWithoutNotify changes it silently, for
// showing a stored setting.
class Toggle final : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    Handle<Graphic> offGraphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void ShowGraphics();

    bool isOn_ = false;
};

} // namespace engine
