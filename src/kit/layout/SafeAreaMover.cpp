/*
 * Shifts an element's position so that its edges, as computed from size and pivot, fall within the
 * safe area. Bounds, size and position must share one space before they are compared, so a
 * camera-space canvas has its bounds and size converted to world units first. Every path ends by
 * raising onCalculated, whether or not the element moved.
 */
#include "kit/layout/SafeAreaMover.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tintwell {

engine::Vector2 SafeAreaMover::SizeDeltaInWorldSpace(const engine::RectTransform& trans) {
    const engine::RectCorners corners = trans.GetWorldCorners();
    const auto lowerLeft = corners[static_cast<int>(engine::RectCorner::BottomLeft)];
    const auto lowerRight = corners[static_cast<int>(engine::RectCorner::BottomRight)];
    const auto upperLeft = corners[static_cast<int>(engine::RectCorner::TopLeft)];
    // The differences run along the world axes, so a rotated element yields the projections of its
    // sides, not their lengths.
    return {2 * (lowerRight.x - lowerLeft.x), 2 * (upperLeft.y - lowerLeft.y)};
}

void SafeAreaMover::Caluclate() {
    engine::RectTransform& r = engine::RectTransform::Of(GetObject());
    const engine::Rect safe = engine::Screen::Of(GetScene()).SafeArea();
    engine::Vector2 min{safe.x, safe.y};
    engine::Vector2 max{safe.xMax(), safe.yMax()};
    engine::Vector2 size = r.SizeDelta();
    const engine::Canvas* canvas = r.RootCanvas();
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    // In the other render modes the safe area's pixels are compared with the element's position as
    // they are.
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera) {
        if (!camera) {
            // Screen bounds against world positions would throw the element off screen: leave it.
            engine::Log::Warning("SafeAreaMover on \"" + GetObject().Name() +
                                 "\": a camera-space canvas without a main camera; not moved");
            onCalculated.Invoke();
            return;
        }
        min = camera->ScreenToWorldPoint({min.x, min.y, 0}).XY();
        max = camera->ScreenToWorldPoint({max.x, max.y, 0}).XY();
        size = SizeDeltaInWorldSpace(r);
    }
    const engine::Vector3 p = r.Position();
    const engine::Vector2 v = r.Pivot();
    // Every test reads the position from before the move; on each axis the later test wins, and both
    // edges measure size × pivot, as the layouts authored for this placement expect.
    engine::Vector3 placed = p;
    // For example, with min.x 50, width 200 and pivot 0.5, an element at x 100 has its left edge
    // at 0, so it moves to 50 + 100 = 150.
    if (p.x - size.x * v.x < min.x && allowRightMovement)
        placed.x = min.x + size.x * v.x;
    if (p.x + size.x * v.x > max.x && allowLeftMovement)
        placed.x = max.x - size.x * v.x;
    if (p.y + size.y * v.y > max.y && allowDownMovement)
        placed.y = max.y - size.y * v.y;
    if (p.y - size.y * v.y < min.y && allowUpMovement)
        placed.y = min.y + size.y * v.y;
    // Depth is kept, because `placed` began as a copy of the position and only x and y were
    // changed.
    r.SetPosition(placed);
    onCalculated.Invoke();
}

} // namespace tintwell
