#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawList.h"

#include <array>

namespace engine {

// A textured quad in the world, corners bottom-left, bottom-right, top-right, top-left.
struct WorldQuad {
    std::array<Vector3, 4> corners;
    std::array<Vector2, 4> uvs;
    Color color = Color::White();
};

// Projects the quad to the output's pixels and appends it, unless it lies wholly outside the output.
// Returns whether it was appended.
bool EmitWorldQuad(DrawList& list, const CameraProjection& projection, const TextureBase* texture,
                   const WorldQuad& quad);

} // namespace engine
