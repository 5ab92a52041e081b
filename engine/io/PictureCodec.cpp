/*
 * Picks the decoder for a picture from its leading bytes, so a misnamed file still decodes; the
 * limits are handed on to that decoder unchanged.
 */
#include "engine/io/PictureCodec.h"

#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"

#include <algorithm>
#include <iterator>

namespace engine {

PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first because std::equal reads eight bytes of the input without checking
    // its end.
    if (bytes.size() >= std::size(PngSignature) &&
        std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin()))
        return PictureFormat::Png;
    // A JPEG opens with the start-of-image marker FF D8, and the next marker begins with FF.
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

Image DecodePicture(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Png:
        return DecodePng(bytes, limits);
    case PictureFormat::Jpeg:
        return DecodeJpeg(bytes, limits);
    case PictureFormat::Unknown:
        break;
    }
    throw CodecError("not a PNG or JPEG picture");
}

} // namespace engine
