#pragma once

#include "engine/io/DecodeLimits.h"
#include "engine/io/Image.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// PNG as RGBA, 8 bits a channel. Both functions are pure and safe to call from any thread.

// Tuned for speed over size (zlib level 1, the Up filter, run-length strategy): the paint layer
// is saved on the main thread, where a few percent of bytes matter less than a stall.
// Throws CodecError for an empty image.
std::vector<std::uint8_t> EncodePng(const Image& image);

// Gives row y (counted from the bottom, as an Image's) of width × 4 bytes: a pointer to pixels of
// its own, or `buffer` filled. Rows are asked for from the top down, each once.
using PngRows = std::function<const std::uint8_t*(int y, std::uint8_t* buffer)>;
// The same encoding for pixels that come a row at a time, so that no whole copy of them is made.
// An exception from `rows` ends the encode and comes out of it as it was thrown.
std::vector<std::uint8_t> EncodePng(int width, int height, const PngRows& rows);

// Reads any common PNG (palette, grey, with or without alpha, 1 to 16 bits, interlaced) into RGBA8.
// 16-bit samples are rounded to 8 bits; gamma and colour profiles are ignored (stored as written).
// Throws CodecError for data that is not a PNG, is damaged or truncated, or exceeds the limits.
Image DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG declares, read from its header alone (signature and IHDR) and checked against the
// limits, so that a picture can be decoded later, when it is first needed.
// Throws CodecError for data that is not a PNG or declares a size beyond the limits.
ImageSize ReadPngSize(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

} // namespace engine
