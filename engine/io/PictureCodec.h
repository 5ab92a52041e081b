#pragma once

#include "engine/io/DecodeLimits.h"
#include "engine/io/Image.h"

#include <cstdint>
#include <span>

namespace engine {

enum class PictureFormat { Png, Jpeg, Unknown };

// The format a file's first bytes announce, whatever its name says.
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes);

// Decodes a PNG or a JPEG, told apart by content. Throws CodecError for anything else, and as the
// format's decoder does.
Image DecodePicture(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

} // namespace engine
