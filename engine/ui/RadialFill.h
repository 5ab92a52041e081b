#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// Where a full-circle fill starts.
enum class FillOrigin { Bottom, Right, Top, Left };

// The part of the unit square (0..1 on both axes) that a 360-degree fill of `amount` (0..1) covers,
// swept from the centre starting at `origin`: a fan whose first point is the centre (0.5, 0.5),
// followed by points on the square's edge in sweep order, passing through each corner on the way. The
// sweep angle is measured in the square itself, so a quarter fill reaches exactly from one edge's
// middle to the next. Empty for an amount of 0 or less.
std::vector<Vector2> RadialFillPolygon(float amount, FillOrigin origin, bool clockwise);

} // namespace engine
