#pragma once

#include "engine/input/Raycaster.h"

namespace engine {

class UISystem;

// Hits the graphics with raycastTarget set under a screen point, on every root canvas: front first,
// that is a higher canvas sortingOrder first, then later in drawing order. A point clipped away by a
// RectMask2D hits nothing beneath that mask. Priority 0: the UI comes before the 2-D colliders.
class GraphicRaycaster final : public IRaycaster {
public:
    explicit GraphicRaycaster(const UISystem& ui) : ui_(ui) {}

    int Priority() const override { return 0; }
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override;

private:
    const UISystem& ui_;
};

} // namespace engine
