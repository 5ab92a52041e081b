/*
 * Sets the item's z angle outright, so repeated calls do not add up; without an item nothing
 * happens.
 */
#include "kit/transitions/RotateItem.h"

#include "engine/core/Transform.h"

namespace tintwell {

void RotateItem::OnTransition(engine::RectTransform& panel, float value) {
    if (engine::Transform* item = FindItem(panel)) {
        const engine::Vector3 angles = item->LocalEulerAngles();
        item->SetLocalEulerAngles({angles.x, angles.y, value});
    }
}

} // namespace tintwell
