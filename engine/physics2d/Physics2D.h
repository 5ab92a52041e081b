#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <vector>

namespace engine {

class PolygonCollider2D;

// The scene's 2-D colliders and the queries over them. Results come in the order in which the
// colliders woke (for colliders on active objects: the order in which they were added), with no
// filtering by layer, depth or trigger; inactive or disabled colliders are left out.
class Physics2D : public SceneSystem {
public:
    // The scene's registry, made on first use.
    static Physics2D& Of(Scene& scene);

    // Every other collider whose shape shares area with `collider`'s (touching edges do not count).
    // Clears `results` first; returns how many were found. None for an inactive or disabled collider.
    static int OverlapCollider(const PolygonCollider2D& collider, std::vector<PolygonCollider2D*>& results);
    // Every collider with a solid pixel under the world point. Clears `results` first.
    int OverlapPointAll(Vector2 worldPoint, std::vector<PolygonCollider2D*>& results) const;

private:
    friend class PolygonCollider2D;
    void Add(PolygonCollider2D* collider) { colliders_.push_back(collider); }
    void Remove(PolygonCollider2D* collider);

    std::vector<PolygonCollider2D*> colliders_;
};

} // namespace engine
