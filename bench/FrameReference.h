#pragma once

#include "engine/gfx/Texture.h"

#include <cstdint>
#include <memory>

namespace bench {

// A w × h texture of colour ramps and checks of two opacities, so copies of it blend and vary.
std::shared_ptr<engine::Texture> PatternTexture(int w, int h, std::uint8_t tint);

// The floor of a redraw on SDL's software renderer: one frame that clears the whole screen and
// copies one screen-sized texture onto it, in seconds (the median of several).
double FullRedrawReferenceSeconds(int width, int height);

} // namespace bench
