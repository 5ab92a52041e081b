/*
 * Offsets the item from a stored base, not from where it stands, so repeated calls do not
 * accumulate; z stays the item's own.
 */
#include "kit/transitions/TranslateItem.h"

#include "engine/core/Transform.h"

namespace tintwell {

void TranslateItem::OnTransition(engine::RectTransform& panel, float value) {
    engine::Transform* item = FindItem(panel);
    if (!item)
        return;
    if (!originalPos)
        originalPos = item->LocalPosition();
    item->SetLocalPosition({originalPos->x + value, originalPos->y + value, item->LocalPosition().z});
}

} // namespace tintwell
