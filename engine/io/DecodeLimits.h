#pragma once

#include <cstdint>

namespace engine {

// Decoders check the header against these before allocating anything, so a hostile or damaged
// file cannot make us reserve gigabytes.
struct DecodeLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    std::int64_t maxPixels = 32 * 1024 * 1024;

    // Throws CodecError naming the format when width x height is beyond the limits.
    void Check(const char* format, std::int64_t width, std::int64_t height) const;
};

} // namespace engine
