/*
 * Answers what size an object asks for by merging the opinions of its active layout elements, for
 * use by groups and fitters.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include "engine/core/Object.h"
#include "engine/ui/layout/LayoutElement.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Negative values are skipped before priorities are compared, so an element can override one size
// and leave another to lower priorities. A value of 50 at priority 1 beats 120 at priority 0; at
// equal priority the larger wins. With no opinion at all the result is 0.
template <class Read>
float Combined(const RectTransform& rect, Read read) {
    float best = 0;
    int bestPriority = INT_MIN;
    rect.GetObject().ForEachComponent<const ILayoutElement>(
        [&](const ILayoutElement& element, const Component& c) {
            if (!c.IsActiveAndEnabled())
                return true;
            float value = read(element);
            if (value < 0)
                return true;
            int priority = element.LayoutPriority();
            if (priority > bestPriority) {
                best = value;
                bestPriority = priority;
            } else if (priority == bestPriority) {
                best = std::max(best, value);
            }
            return true;
        });
    return best;
}

} // namespace

float LayoutUtility::MinSize(const RectTransform& rect, RectAxis axis) {
    return Combined(rect, [&](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::PreferredSize(const RectTransform& rect, RectAxis axis) {
    float preferred = Combined(rect, [&](const ILayoutElement& e) { return e.PreferredSize(axis); });
    // Keeps preferred at or above the minimum, which may come from a different element; the clamp
    // in the row and column layout relies on this order.
    return std::max(preferred, MinSize(rect, axis));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, RectAxis axis) {
    return Combined(rect, [&](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    auto* element = rect.GetObject().GetComponent<LayoutElement>();
    // A disabled LayoutElement doesn't take its object out of the layout.
    return element && element->IsActiveAndEnabled() && element->ignoreLayout;
}

} // namespace engine
