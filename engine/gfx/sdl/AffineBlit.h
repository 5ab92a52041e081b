#pragma once

#include "engine/gfx/sdl/TintedBlend.h"

#include <SDL.h>
#include <array>
#include <cstdint>

namespace engine {

// A texture parallelogram (a rotated, scaled or skewed sprite) blended straight onto an RGBA32
// surface. SDL's software triangles divide for every pixel and blend through its generic path, about
// ten times slower than this. A pixel is drawn when its centre lies in the parallelogram (edges
// half-open, so quads sharing an edge draw its pixels once) and takes the texel its centre maps to,
// as SDL's triangles do (bilinear taps would cost half as much again). A pixel's value depends only on
// where it is, never on the clip, so a redrawn part equals a whole redraw.
struct AffineQuad {
    struct Corner {
        float x, y; // frame pixels, top-down
        float u, v; // texels, top-down
    };
    // Around the parallelogram, the fourth opposite the second: corners[0] + corners[2] ==
    // corners[1] + corners[3], on the frame and in the texture.
    std::array<Corner, 4> corners;
    SDL_Rect source; // the texels it may sample; samples beyond clamp to its edge
    Tint tint;
};

// Whether four corners in order around are a parallelogram on the frame and in the texture, so that
// one affine map carries the texture onto it (within a thousandth of a pixel or texel).
bool IsParallelogram(const std::array<AffineQuad::Corner, 4>& corners);

// Blends `quad` from `texture` (RGBA32, top-down) onto `frame` (RGBA32) inside `clip`: source over
// (or added to) the frame, the texture's colour and alpha multiplied by the quad's.
void BlendAffineQuad(const AffineQuad& quad, const SDL_Surface& texture, SDL_Surface& frame, SDL_Rect clip);

} // namespace engine
