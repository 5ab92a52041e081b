#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
} // namespace engine

namespace tintwell {

// Pads the carousel's row so that its first and last panel can reach the centre of the view, whatever
// the screen's width: each side gets half the view less half a panel.
class CarouselPadding : public engine::ComponentOf<CarouselPadding> {
public:
    engine::Handle<engine::RectTransform> view;
    engine::Handle<engine::HorizontalLayoutGroup> row;
    float panelWidth = 0;

    void Apply();

protected:
    // At once when the menu appears, so that the carousel's first settling sees the padded row.
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

} // namespace tintwell
