/*
 * Sets both side paddings of the carousel row from the view's current width.
 */
#include "app/CarouselPadding.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include <algorithm>

namespace tintwell {

void CarouselPadding::Apply() {
    engine::RectTransform* viewRect = view.Get();
    engine::HorizontalLayoutGroup* group = row.Get();
    if (!viewRect || !group)
        return;
    // A view 1280 wide with panels of 380 gives 450; a view narrower than a panel gives 0.
    const float side = std::max(0.0f, (viewRect->Size().x - panelWidth) / 2);
    group->padding.left = side;
    group->padding.right = side;
}

} // namespace tintwell
