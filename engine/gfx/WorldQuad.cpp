/*
 * Reduces the projected corners to a bounding box, which alone decides visibility, then appends
 * the corners in their given order so each keeps its uv.
 */
#include "engine/gfx/WorldQuad.h"

#include <algorithm>

namespace engine {

bool EmitWorldQuad(DrawList& list, const CameraProjection& projection, const TextureBase* texture,
                   const WorldQuad& quad) {
    std::array<Vector2, 4> screen;
    for (std::size_t i = 0; i < 4; ++i)
        screen[i] = projection.ToScreen(quad.corners[i]).XY();
    float x0 = screen[0].x, x1 = screen[0].x, y0 = screen[0].y, y1 = screen[0].y;
    for (Vector2 p : screen) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Touching a border counts as outside: at width 800, x0 = 800 is dropped and 799.5 passes. A
    // slanted quad whose box overlaps the output is appended even if its own area misses it.
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(projection.Width()) ||
        y0 >= static_cast<float>(projection.Height()) || quad.color.a <= 0)
        return false;
    list.Begin(texture).AddQuad(screen, quad.uvs, quad.color);
    return true;
}

} // namespace engine
