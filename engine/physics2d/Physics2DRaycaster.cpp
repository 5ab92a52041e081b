/*
 * Turns a screen point into event-system hits: the main camera maps it to the world, the scene's
 * physics registry finds the colliders there, and those on undrawn layers are dropped. The rest
 * are sorted front to back by tree position and appended with their sorting data.
 */
#include "engine/physics2d/Physics2DRaycaster.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>

namespace engine {

namespace {

// Sibling indices from the top level down: comparing them gives the renderer's tree order.
std::vector<int> TreePath(const Object& object) {
    // Collected from the object upward and then reversed: the child at index 1 of the top-level
    // object at index 3 gives {3, 1}.
    std::vector<int> path;
    for (const Object* o = &object; o; o = o->Parent())
        path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

Physics2DRaycaster::Physics2DRaycaster(Scene& scene, EventSystem& eventSystem)
    : scene_(scene), eventSystem_(eventSystem) {
    eventSystem_.RegisterRaycaster(this);
}

Physics2DRaycaster::~Physics2DRaycaster() {
    eventSystem_.UnregisterRaycaster(this);
}

// Appends to results without clearing them, unlike the physics queries.
void Physics2DRaycaster::Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) {
    Camera* camera = Camera::Main(scene_);
    if (!camera)
        return;
    Vector2 world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}).XY();
    std::vector<PolygonCollider2D*> hits;
    Physics2D::Of(scene_).OverlapPointAll(world, hits);
    std::erase_if(hits, [&](PolygonCollider2D* c) { return !camera->Draws(c->GetObject().Layer()); });

    // Paths are built once per hit, not again in each comparison of the sort.
    std::vector<std::pair<std::vector<int>, PolygonCollider2D*>> ordered;
    for (PolygonCollider2D* hit : hits)
        ordered.emplace_back(TreePath(hit->GetObject()), hit);
    // Descending lexicographic order puts later siblings first, and a child before its parent,
    // since {3, 1} is greater than its prefix {3}. Colliders on the same object compare equal, and
    // their order is unspecified.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [path, collider] : ordered) {
        RaycastResult result;
        result.object = &collider->GetObject();
        result.module = PhysicsPriority;
        if (auto* renderer = collider->GetComponent<SpriteRenderer>()) {
            result.sortingLayer = renderer->SortingLayerValue();
            result.sortingOrder = renderer->sortingOrder;
        } else {
            result.sortingLayer = SortingLayers::Of(scene_).GetLayerValueFromID(SortingLayers::DefaultId);
        }
        result.screenPosition = screenPosition;
        results.push_back(result);
    }
}

} // namespace engine
