/*
 * Reuses the shared layout code for a vertical stack by passing true to both passes, whichever
 * axis is asked for.
 */
#pragma once

#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children top to bottom.
class VerticalLayoutGroup final : public ComponentOf<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInput(RectAxis axis) override { CalculateAlongAxis(axis, true); }
    void SetLayout(RectAxis axis) override { SetChildrenAlongAxis(axis, true); }
};

} // namespace engine
