#pragma once

#include "engine/io/Image.h"

#include <cstdint>

namespace engine::test {

// Deterministic noise over every channel, alpha included, so that any lost or moved byte shows.
Image NoiseImage(int width, int height, std::uint32_t seed);
// Smooth gradients, the kind of picture JPEG is meant for.
Image GradientImage(int width, int height);

} // namespace engine::test
