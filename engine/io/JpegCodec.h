#pragma once

#include "engine/io/DecodeLimits.h"
#include "engine/io/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// JPEG for pictures (thumbnails). JPEG has no alpha: encoding drops it, decoding gives opaque pixels.
// Both functions are pure and safe to call from any thread.

// quality is 1..100, chroma subsampled 4:2:0. Throws CodecError for an empty image or a bad quality.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);

// Throws CodecError for data that is not a JPEG, is damaged or truncated (warnings included:
// a half-decoded picture is not returned), uses an unsupported colour space or exceeds the limits.
Image DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

} // namespace engine
