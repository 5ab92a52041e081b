#pragma once

#include "engine/input/Raycaster.h"

#include <vector>

namespace engine::testing {

// Hits the objects whose screen rectangles hold the point, in the order they were added.
class FakeRaycaster : public IRaycaster {
public:
    struct Region {
        Rect rect;
        Object* object;
        int sortingLayer = 0;
        int sortingOrder = 0;
        int depth = 0;
    };

    explicit FakeRaycaster(int priority) : priority_(priority) {}
    int Priority() const override { return priority_; }
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override {
        for (const Region& r : regions)
            if (r.rect.Contains(screenPosition))
                results.push_back({r.object, 99, r.sortingLayer, r.sortingOrder, r.depth, screenPosition});
    }

    std::vector<Region> regions;

private:
    int priority_;
};

} // namespace engine::testing
