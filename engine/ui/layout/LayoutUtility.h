#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// What the layout elements of one object say together: for each size, the value of the element with
// the highest priority among those with an opinion (the largest on a tie); 0 when none has one.
// The preferred size is never below the minimum.
namespace LayoutUtility {
float MinSize(const RectTransform& rect, RectAxis axis);
float PreferredSize(const RectTransform& rect, RectAxis axis);
float FlexibleSize(const RectTransform& rect, RectAxis axis);
// Whether a LayoutElement asks the parent's layout group to leave this element alone.
bool IgnoresLayout(const RectTransform& rect);
} // namespace LayoutUtility

} // namespace engine
