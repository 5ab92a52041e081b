#pragma once

#include "engine/io/Image.h"
#include "engine/io/PngCodec.h"

namespace engine {

// `source` made smaller by averaging: each new pixel is the mean of the source pixels its area
// covers, weighted by how much of each it covers (alpha averaged like the colours, so the picture
// should be opaque). Throws std::invalid_argument for a size of 0 or one larger than the source.
Image AreaScaledDown(const Image& source, int width, int height);

// The size that fits `width` × `height` into `longSide` on its longer side, keeping its shape (each
// side at least 1 pixel); the size itself when it fits already.
ImageSize FitLongSide(int width, int height, int longSide);

} // namespace engine
