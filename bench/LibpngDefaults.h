#pragma once

#include "engine/io/Image.h"

#include <cstdint>
#include <vector>

namespace bench {

// The reference our PNG settings are measured against: libpng as it comes (zlib level 6, adaptive
// filtering). Throws std::runtime_error when libpng fails.
std::vector<std::uint8_t> EncodeWithLibpngDefaults(const engine::Image& image);
// Plain libpng at the app's own settings (zlib level 1, the Up filter, Z_RLE), row by row: what the
// app's encoder adds or loses beyond its choice of settings.
std::vector<std::uint8_t> EncodeWithLibpngAtOurSettings(const engine::Image& image);

} // namespace bench
