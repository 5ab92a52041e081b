#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Affine2D.h"
#include "engine/physics2d/ColliderShape.h"

#include <memory>
#include <optional>

namespace engine {

// A 2-D collider whose shape is a sprite's outline, exact to the pixel of the sprite's sheet, placed by
// its object's transform (position, rotation and scale, seen along z on the drawing plane). When it
// wakes without a shape on an object whose sprite renderer has a sprite, it takes that sprite's
// outline; SetShape replaces the shape. A collider takes part in queries while active and enabled.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D> {
public:
    PolygonCollider2D() = default;
    // With its shape already made (say on a worker), so that waking takes none from the sprite.
    explicit PolygonCollider2D(std::shared_ptr<const ColliderShape> shape) : shape_(std::move(shape)) {}

    void SetShape(ColliderShape shape);
    // The empty shape until one is set or taken from a sprite.
    const ColliderShape& Shape() const;

    Affine2D LocalToWorld() const;
    // Axis-aligned world bounds of the solid pixels; none for an empty shape or a zero scale.
    std::optional<Rect> WorldBounds() const;
    // Whether the world point lies on a solid pixel; false while the collider is inactive or disabled.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Copies share the immutable shape.
    std::shared_ptr<const ColliderShape> shape_;
};

} // namespace engine
