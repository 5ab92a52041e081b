/*
 * Runs the shared row-or-column code with isVertical false, so widths add up along the row and the
 * tallest child decides the height.
 */
#pragma once

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children left to right.
class HorizontalLayoutGroup final
    : public ComponentOf<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInput(RectAxis axis) override { CalculateAlongAxis(axis, false); }
    void SetLayout(RectAxis axis) override { SetChildrenAlongAxis(axis, false); }
};

} // namespace engine
