#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace tintwell {

// Keeps its UI element inside the screen's safe area (clear of notches and rounded corners) by moving
// it once, when it starts. Each direction of movement can be forbidden.
class SafeAreaMover : public engine::ComponentOf<SafeAreaMover> {
public:
    engine::Event<> onCalculated;
    bool allowRightMovement = true; // to leave the left unsafe margin
    bool allowLeftMovement = true;  // to leave the right unsafe margin
    bool allowUpMovement = true;    // to leave the bottom unsafe margin
    bool allowDownMovement = true;  // to leave the top unsafe margin

    // Places the element, then raises onCalculated.
    void Caluclate();
    // Twice the world width and height of `trans`.
    static engine::Vector2 SizeDeltaInWorldSpace(const engine::RectTransform& trans);

protected:
    void Start() override { Caluclate(); }
};

} // namespace tintwell
