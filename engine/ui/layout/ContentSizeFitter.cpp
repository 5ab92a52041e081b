/*
 * Resizes the fitter's own rect to the minimum or preferred size that LayoutUtility combines from
 * the layout elements on the same object, one axis per call.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/layout/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetLayout(RectAxis axis) {
    FitMode fit = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained)
        return;
    RectTransform& rect = RectTransform::Of(GetObject());
    float size = fit == FitMode::MinSize ? LayoutUtility::MinSize(rect, axis)
                                         : LayoutUtility::PreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(axis, size);
}

} // namespace engine
