#pragma once

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/PropertyWatch.h"

namespace engine {

// Authored sizes for the layout groups, overriding what the element's graphics would say; -1 leaves
// a size to them. ignoreLayout takes the element out of its parent's layout group altogether.
class LayoutElement final : public ComponentOf<LayoutElement>, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    void CalculateLayoutInput(RectAxis) override {}
    float MinSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? minWidth : minHeight;
    }
    float PreferredSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? preferredWidth : preferredHeight;
    }
    float FlexibleSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? flexibleWidth : flexibleHeight;
    }
    int LayoutPriority() const override { return layoutPriority; }
    bool LayoutPropertiesChanged() override {
        return watch_.Changed(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight,
                              flexibleWidth, flexibleHeight, layoutPriority);
    }

private:
    PropertyWatch<bool, float, float, float, float, float, float, int> watch_;
};

} // namespace engine
