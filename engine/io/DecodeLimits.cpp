/*
 * Rejects image sizes that are not positive or exceed a side or total pixel limit.
 */
#include "engine/io/DecodeLimits.h"

#include "engine/io/CodecError.h"

#include <string>

namespace engine {

void DecodeLimits::Check(const char* format, std::int64_t width, std::int64_t height) const {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) {
        throw CodecError(std::string(format) + " image has an invalid size " + size);
    }
    // The sides are tested first, so the 64-bit product cannot overflow. By default 8192x4096 just
    // passes, while 8192x8192 fails on pixels alone.
    if (width > maxWidth || height > maxHeight || width * height > maxPixels) {
        throw CodecError(std::string(format) + " image of " + size + " is beyond the decode limit of " +
                         std::to_string(maxWidth) + "x" + std::to_string(maxHeight) + " and " +
                         std::to_string(maxPixels) + " pixels");
    }
}

} // namespace engine
