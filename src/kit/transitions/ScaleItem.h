#pragma once

#include "kit/transitions/PanelItemEffect.h"

namespace tintwell {

// Carousel effect: the panel's item takes the uniform scale `value`.
class ScaleItem : public engine::ComponentOf<ScaleItem, PanelItemEffect> {
public:
    void OnTransition(engine::RectTransform& panel, float value) override;
};

} // namespace tintwell
