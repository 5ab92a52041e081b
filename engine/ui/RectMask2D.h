#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the graphics under its object to its rect (axis-aligned on the screen), for drawing and for
// hits alike; masks inside masks clip to the overlap. A scroll view's viewport carries one.
class RectMask2D final : public ComponentOf<RectMask2D> {};

} // namespace engine
