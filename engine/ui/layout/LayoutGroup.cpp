/*
 * Shared groundwork for the groups: it picks the children to arrange, stores the totals that the
 * group reports to its parent, and turns alignment and padding into insets from the left or top
 * edge.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

// Builds a fresh list at each call, so changes in the tree are picked up. It tests the child's own
// active flag, not that of its ancestors.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> children;
    Object& object = GetObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.Child(i);
        if (child->IsDestroyed() || !child->ActiveSelf())
            continue;
        RectTransform* rect = RectTransform::Find(child);
        if (rect && !LayoutUtility::IgnoresLayout(*rect))
            children.push_back(rect);
    }
    return children;
}

void LayoutGroup::SetLayoutInput(RectAxis axis, float min, float preferred, float flexible) {
    SetAxisOf(totalMin_, axis, min);
    SetAxisOf(totalPreferred_, axis, preferred);
    SetAxisOf(totalFlexible_, axis, flexible);
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? HorizontalFraction(childAlignment)
                                        : VerticalFractionFromTop(childAlignment);
}

// In a width of 300, content of 100 with padding of 10 on both sides leaves 180; centred, it
// starts at 10 + 90 = 100. When content overflows, the surplus is negative and centred or
// right-aligned content starts before the padding.
float LayoutGroup::StartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + PaddingOn(axis);
    float available = AxisOf(GetRectTransform().Size(), axis);
    float surplus = available - required;
    float start = axis == RectAxis::Horizontal ? padding.left : padding.top;
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position) {
    SetChildAlongAxis(child, axis, position, AxisOf(child.Size(), axis));
}

} // namespace engine
