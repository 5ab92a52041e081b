/*
 * Collects the graphics under a screen point from each root canvas and sorts them front first. The
 * point is converted to the canvas's world space, then to each graphic's own space for IsHit,
 * while clips are tested in screen pixels. It uses the same traversal as drawing, so depth follows
 * the drawing order.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace engine {

namespace {

// The right and top edges are outside: a clip at x 10 with width 5 holds 14.9 but not 15.
bool Inside(const RectInt& clip, Vector2 p) {
    return p.x >= static_cast<float>(clip.x) && p.y >= static_cast<float>(clip.y) &&
           p.x < static_cast<float>(clip.xMax()) && p.y < static_cast<float>(clip.yMax());
}

} // namespace

void GraphicRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    // Results already in the list stay where they are; only those appended from here on are
    // sorted.
    std::size_t first = results.size();
    // Depth counts across canvases in drawing order, so that of two canvases with one sorting order
    // the later drawn is in front.
    int depthBase = 0;
    for (Canvas* canvas : ui_.RootCanvases()) {
        Vector3 world = canvas->ScreenToWorld(screenPosition);
        int count = 0;
        CanvasTraversal::ForEachGraphic(
            *canvas, [&](const Graphic& graphic, const std::optional<RectInt>& clip, int depth) {
                // Counted before the filters, so graphics that are not hit still take up a depth.
                // After a canvas with 3 visited graphics, the next canvas starts at 3.
                count = depth + 1;
                if (!graphic.raycastTarget || (clip && !Inside(*clip, screenPosition)))
                    return;
                Vector3 local = graphic.GetRectTransform().InverseTransformPoint(world);
                if (graphic.IsHit(local.XY()))
                    results.push_back({&graphic.GetObject(), Priority(), 0, canvas->sortingOrder,
                                       depthBase + depth, screenPosition});
            });
        depthBase += count;
    }
    std::stable_sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.sortingOrder != b.sortingOrder)
                             return a.sortingOrder > b.sortingOrder;
                         return a.depth > b.depth;
                     });
}

} // namespace engine
