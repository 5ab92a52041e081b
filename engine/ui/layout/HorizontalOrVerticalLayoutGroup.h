#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// A row or a column of children, `spacing` apart. On an axis whose size it controls, a child gets a size
// between its minimum and preferred size as the room allows, plus a share of the surplus by its
// flexible size; otherwise the child keeps its size and is only placed. Force-expand counts every child
// as at least 1 flexible, so that surplus room spreads over all of them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    bool LayoutPropertiesChanged() override {
        const bool own = watch_.Changed(spacing, childControlWidth, childControlHeight, childForceExpandWidth,
                                        childForceExpandHeight);
        return LayoutGroup::LayoutPropertiesChanged() || own;
    }

protected:
    void CalculateAlongAxis(RectAxis axis, bool isVertical);
    void SetChildrenAlongAxis(RectAxis axis, bool isVertical);

private:
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    ChildSizes SizesOf(const RectTransform& child, RectAxis axis) const;
    bool ControlsSize(RectAxis axis) const;
    bool ForcesExpand(RectAxis axis) const;

    PropertyWatch<float, bool, bool, bool, bool> watch_;
};

} // namespace engine
