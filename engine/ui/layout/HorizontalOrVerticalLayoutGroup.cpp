/*
 * Measures and places children in a line, using one code path for rows and columns.
 * CalculateAlongAxis stores the group's minimum, preferred and flexible totals, and
 * SetChildrenAlongAxis later reads those totals back to share out the actual size, so the
 * calculation for an axis must come first. Both take their child figures from SizesOf, which keeps
 * the totals and the shares consistent.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>

namespace engine {

bool HorizontalOrVerticalLayoutGroup::ControlsSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
}

bool HorizontalOrVerticalLayoutGroup::ForcesExpand(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
}

// A child whose size isn't controlled reports its current size as both minimum and preferred, so
// shrinking the group never changes the slot it is given.
HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, RectAxis axis) const {
    ChildSizes sizes;
    if (ControlsSize(axis)) {
        sizes.min = LayoutUtility::MinSize(child, axis);
        sizes.preferred = LayoutUtility::PreferredSize(child, axis);
        sizes.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        sizes.min = sizes.preferred = AxisOf(child.Size(), axis);
    }
    if (ForcesExpand(axis))
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(RectAxis axis, bool isVertical) {
    float padding = PaddingOn(axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0;
    // True on the axis across the line: the vertical axis of a row or the horizontal axis of a
    // column.
    bool alongOtherAxis = isVertical != (axis == RectAxis::Vertical);
    std::vector<RectTransform*> children = RectChildren();
    for (RectTransform* child : children) {
        ChildSizes s = SizesOf(*child, axis);
        if (alongOtherAxis) {
            totalMin = std::max(s.min + padding, totalMin);
            totalPreferred = std::max(s.preferred + padding, totalPreferred);
            totalFlexible = std::max(s.flexible, totalFlexible);
        } else {
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        }
    }
    // The loop added a gap after each child, so the last one is taken off. Widths 50 and 80 with
    // spacing 10 and padding 20 total 160.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInput(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectAxis axis, bool isVertical) {
    float size = AxisOf(GetRectTransform().Size(), axis);
    bool control = ControlsSize(axis);
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == RectAxis::Vertical);
    std::vector<RectTransform*> children = RectChildren();
    if (alongOtherAxis) {
        float inner = size - PaddingOn(axis);
        for (RectTransform* child : children) {
            ChildSizes s = SizesOf(*child, axis);
            // A flexible child fills the inner room; any other stops at its preferred size. With
            // 200 inside and a preferred size of 120, that is 200 or 120. The minimum wins even if
            // it overflows.
            float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
            float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - AxisOf(child->Size(), axis)) * alignment);
        }
        return;
    }
    float position = axis == RectAxis::Horizontal ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        // With nobody to take the surplus, the whole line is shifted by the alignment. Padding is
        // subtracted because StartOffset adds it again.
        if (FlexibleSize(axis) == 0)
            position = StartOffset(axis, PreferredSize(axis) - PaddingOn(axis));
        else
            flexibleMultiplier = surplus / FlexibleSize(axis);
    }
    // How far children grow from minimum to preferred: a size of 150 between totals of 100 and 200
    // gives 0.5. Equal totals would divide by zero, and then the two sizes match anyway.
    float minMaxLerp = 0;
    if (MinSize(axis) != PreferredSize(axis))
        minMaxLerp = Clamp01((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)));
    for (RectTransform* child : children) {
        ChildSizes s = SizesOf(*child, axis);
        // At most one of the two parts adds to the minimum partway: flexible shares start once
        // preferred sizes are met. A surplus of 100 over a flexible total of 2 adds 50 per unit.
        float childSize = Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - AxisOf(child->Size(), axis)) * alignment);
        position += childSize + spacing;
    }
}

} // namespace engine
