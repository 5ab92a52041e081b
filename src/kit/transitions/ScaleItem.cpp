/*
 * Overwrites the item's scale on all three axes, doing nothing when FindItem returns null.
 */
#include "kit/transitions/ScaleItem.h"

#include "engine/core/Transform.h"

namespace tintwell {

void ScaleItem::OnTransition(engine::RectTransform& panel, float value) {
    if (engine::Transform* item = FindItem(panel))
        item->SetLocalScale({value, value, value});
}

} // namespace tintwell
