#include "engine/gfx/SpriteMask.h"

#include "engine/core/Transform.h"
#include "engine/gfx/SortingLayers.h"

#include <cmath>
#include <utility>

namespace engine {

std::uint64_t SpriteMask::InstanceSerial::Next() {
    static std::uint64_t next = 1;
    return next++;
}

bool SpriteMask::Affects(int sortingLayerValue, int sortingOrder) const {
    if (!isCustomRangeActive)
        return true;
    const std::pair value{sortingLayerValue, sortingOrder};
    const SortingLayers& layers = SortingLayers::Of(GetScene());
    const std::pair back{layers.GetLayerValueFromID(backSortingLayerID), backSortingOrder};
    const std::pair front{layers.GetLayerValueFromID(frontSortingLayerID), frontSortingOrder};
    return back < value && value <= front;
}

bool SpriteMask::Covers(Vector2 worldPoint) const {
    if (!sprite)
        return false;
    const Vector3 local = GetTransform().InverseTransformPoint(worldPoint);
    return static_cast<float>(sprite->AlphaAtLocal(local.XY())) > alphaCutoff * 255.0f;
}

} // namespace engine
