#pragma once

#include "kit/transitions/PanelItemEffect.h"

namespace tintwell {

// Carousel effect: the panel's item turns to `value` degrees about z, keeping its x and y angles.
class RotateItem : public engine::ComponentOf<RotateItem, PanelItemEffect> {
public:
    void OnTransition(engine::RectTransform& panel, float value) override;
};

} // namespace tintwell
