#pragma once

#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/PropertyWatch.h"

#include <vector>

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Base of the components that arrange their object's active children. The children it arranges are
// the active ones with a rect transform that do not ignore layout, in sibling order. A group anchors
// each child to its top-left on the axes it positions, and tells its own parent the size it needs.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float MinSize(RectAxis axis) const override { return AxisOf(totalMin_, axis); }
    float PreferredSize(RectAxis axis) const override { return AxisOf(totalPreferred_, axis); }
    float FlexibleSize(RectAxis axis) const override { return AxisOf(totalFlexible_, axis); }
    bool LayoutPropertiesChanged() override { return watch_.Changed(padding, childAlignment); }

protected:
    RectTransform& GetRectTransform() const { return RectTransform::Of(GetObject()); }
    std::vector<RectTransform*> RectChildren() const;
    void SetLayoutInput(RectAxis axis, float min, float preferred, float flexible);
    float PaddingOn(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? padding.Horizontal() : padding.Vertical();
    }
    // 0: left or top, 0.5: centre, 1: right or bottom.
    float AlignmentOnAxis(RectAxis axis) const;
    // The inset from the left or top edge at which content of the given size starts, aligned.
    float StartOffset(RectAxis axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float position);

private:
    PropertyWatch<RectOffset, TextAnchor> watch_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

} // namespace engine
