#pragma once

#include "engine/physics2d/Affine2D.h"
#include "engine/physics2d/ColliderShape.h"

namespace engine {

// True when some solid pixel of `a` and some solid pixel of `b`, each shape placed in the world by its
// local-to-world map, share area. Pixels that only touch along an edge or at a corner do not overlap,
// so neighbouring parts cut from one sheet are not reported against each other.
bool ShapesOverlap(const ColliderShape& a, const Affine2D& aLocalToWorld, const ColliderShape& b,
                   const Affine2D& bLocalToWorld);

} // namespace engine
