#pragma once

#include "engine/core/Math.h"
#include "kit/transitions/PanelItemEffect.h"

#include <optional>

namespace tintwell {

// Carousel effect: the panel's item moves by `value` along x and y from a base position, which is
// captured once, from the first item moved, and then serves the items of every panel.
class TranslateItem : public engine::ComponentOf<TranslateItem, PanelItemEffect> {
public:
    std::optional<engine::Vector3> originalPos;

    void OnTransition(engine::RectTransform& panel, float value) override;
};

} // namespace tintwell
