#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Object;

struct RaycastResult {
    Object* object = nullptr;
    int module = 0;       // the raycaster's priority: UI (0) before 2-D physics (1)
    int sortingLayer = 0; // sorting-layer value; higher is in front
    int sortingOrder = 0; // higher is in front
    int depth = 0;        // UI: depth within its canvas; higher is in front
    Vector2 screenPosition;
};

// A source of hits for the event system: the UI's graphics or the 2-D colliders.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    virtual int Priority() const = 0;
    // Appends every hit at `screenPosition`, in any order; the event system sorts them.
    virtual void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) = 0;
};

} // namespace engine
