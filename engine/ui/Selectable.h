#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

// How a control shows that it is pressed: by tinting its target graphic, or by shrinking it while the
// finger is down and springing back on release (the punch). The punch scales the target graphic's
// object, so an element whose scale is animated should punch a child graphic instead.
enum class SelectableTransition { None, ColorTint, ScalePunch };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls a finger works: it follows the pointer over it (pressed, highlighted, normal,
// or disabled when not interactable) and shows the state on its target graphic, which defaults to the
// graphic on its own object.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    float pressedScale = 0.9f;

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed_ && inside_; }
    void SetInteractable(bool value);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    Graphic* Target() const;

private:
    void ShowState();
    void Punch(bool down);

    bool pressed_ = false;
    bool inside_ = false;
    bool punched_ = false;
    Vector3 restScale_{1, 1, 1};
};

} // namespace engine
