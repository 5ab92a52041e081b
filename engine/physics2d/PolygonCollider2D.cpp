/*
 * Places a pixel shape in the world through its object's transform and enters it in the scene's
 * physics registry between waking and destruction. Bounds and point tests compose the same
 * pixel-to-world map from the current transform at each call, so nothing needs refreshing after a
 * move.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

namespace engine {

void PolygonCollider2D::SetShape(ColliderShape shape) {
    // Makes a new shape object and leaves the old one untouched, so other colliders sharing that
    // one keep it.
    shape_ = std::make_shared<const ColliderShape>(std::move(shape));
}

const ColliderShape& PolygonCollider2D::Shape() const {
    // One static empty shape serves all colliders without their own, so the returned reference is
    // always valid.
    static const ColliderShape empty;
    return shape_ ? *shape_ : empty;
}

Affine2D PolygonCollider2D::LocalToWorld() const {
    return Affine2D::FromMatrix(GetTransform().LocalToWorldMatrix());
}

std::optional<Rect> PolygonCollider2D::WorldBounds() const {
    const ColliderShape& shape = Shape();
    Affine2D toWorld = LocalToWorld();
    // The inverse serves only as a test here: a flattened shape has no area to report.
    if (shape.IsEmpty() || !toWorld.Inverse())
        return std::nullopt;
    Affine2D pixelToWorld = toWorld * shape.PixelToLocal();
    RectInt b = shape.PixelBounds();
    // All four corners are mapped because under rotation any of them can become an extreme.
    return EnclosingRect(std::array{Vector2{float(b.x), float(b.y)}, Vector2{float(b.xMax()), float(b.y)},
                                    Vector2{float(b.x), float(b.yMax())},
                                    Vector2{float(b.xMax()), float(b.yMax())}},
                         [&](Vector2 corner) { return pixelToWorld.Apply(corner); });
}

bool PolygonCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled() || Shape().IsEmpty())
        return false;
    // Taking the point back into pixel coordinates reduces the test to one mask lookup. Without an
    // inverse nothing is hit.
    std::optional<Affine2D> worldToPixel = (LocalToWorld() * Shape().PixelToLocal()).Inverse();
    return worldToPixel && Shape().ContainsPixelPoint(worldToPixel->Apply(worldPoint));
}

void PolygonCollider2D::Awake() {
    // A shape set before waking is kept. The collider registers even without any shape, so one set
    // later takes part in queries.
    if (!shape_)
        if (auto* renderer = GetComponent<SpriteRenderer>(); renderer && renderer->sprite)
            SetShape(ColliderShape::FromSprite(*renderer->sprite));
    Physics2D::Of(GetScene()).Add(this);
}

void PolygonCollider2D::OnDestroy() {
    // Looks the registry up without creating it, as Of would do while the object is being
    // destroyed.
    if (auto* physics = GetScene().GetSystem<Physics2D>())
        physics->Remove(this);
}

} // namespace engine
