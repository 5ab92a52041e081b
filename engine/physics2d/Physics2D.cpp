/*
 * Answers overlap queries by walking a scene's list of colliders from start to end. The list holds
 * plain pointers, which colliders add on waking and take out when destroyed. Shape queries go from
 * cheap to exact: active state, then world bounds, then the pixel test.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/ShapeOverlap.h"

#include <algorithm>

namespace engine {

namespace {

// Touching rectangles pass too; this only sorts out pairs that cannot overlap, and ShapesOverlap
// decides the rest.
bool BoundsOverlap(const Rect& a, const Rect& b) {
    return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

} // namespace

Physics2D& Physics2D::Of(Scene& scene) {
    if (auto* existing = scene.GetSystem<Physics2D>())
        return *existing;
    return scene.AddSystem(std::make_unique<Physics2D>());
}

void Physics2D::Remove(PolygonCollider2D* collider) {
    // Erasing keeps the order of the remaining colliders, which is the order of query results. A
    // collider that is not listed changes nothing.
    std::erase(colliders_, collider);
}

int Physics2D::OverlapCollider(const PolygonCollider2D& collider, std::vector<PolygonCollider2D*>& results) {
    results.clear();
    std::optional<Rect> bounds = collider.WorldBounds();
    if (!collider.IsActiveAndEnabled() || !bounds)
        return 0;
    // Computed once, as it stays the same for each candidate in the loop.
    Affine2D placement = collider.LocalToWorld();
    for (PolygonCollider2D* other : Of(collider.GetScene()).colliders_) {
        if (other == &collider || !other->IsActiveAndEnabled())
            continue;
        std::optional<Rect> otherBounds = other->WorldBounds();
        if (otherBounds && BoundsOverlap(*bounds, *otherBounds) &&
            ShapesOverlap(collider.Shape(), placement, other->Shape(), other->LocalToWorld()))
            results.push_back(other);
    }
    return static_cast<int>(results.size());
}

int Physics2D::OverlapPointAll(Vector2 worldPoint, std::vector<PolygonCollider2D*>& results) const {
    results.clear();
    // OverlapPoint itself turns down inactive, disabled and empty colliders, so no check is needed
    // here.
    for (PolygonCollider2D* collider : colliders_)
        if (collider->OverlapPoint(worldPoint))
            results.push_back(collider);
    return static_cast<int>(results.size());
}

} // namespace engine
