/*
 * Converts between in-memory RGBA images and JPEG bytes through TurboJPEG. Encoding and decoding
 * check their input first, then open a library handle, and turn a failed library call into a
 * CodecError carrying the library's own text. Decoding reads the header before the pixels, so the
 * limits are applied before an image of that size is allocated. Two small owners release the
 * handle and the output buffer when an exception leaves early.
 */
#include "engine/io/JpegCodec.h"

#include "engine/io/CodecError.h"

#include <string>
#include <turbojpeg.h>

namespace engine {

namespace {

class TurboHandle {
public:
    explicit TurboHandle(tjhandle handle) : handle(handle) {
        // A throw from here skips the destructor, so tjDestroy never sees a null handle; with no
        // handle to ask, the error text is requested with null.
        if (!handle) {
            throw CodecError(std::string("JPEG codec could not start: ") + tjGetErrorStr2(nullptr));
        }
    }
    ~TurboHandle() { tjDestroy(handle); }
    TurboHandle(const TurboHandle&) = delete;
    TurboHandle& operator=(const TurboHandle&) = delete;

    [[noreturn]] void Fail(const char* action) const {
        throw CodecError(std::string("JPEG ") + action + " failed: " + tjGetErrorStr2(handle));
    }

    tjhandle handle;
};

class TurboBuffer {
public:
    TurboBuffer() = default;
    ~TurboBuffer() { tjFree(data); }
    TurboBuffer(const TurboBuffer&) = delete;
    TurboBuffer& operator=(const TurboBuffer&) = delete;

    // Null with size 0 lets tjCompress2 allocate and grow the buffer itself; that memory has to go
    // back through tjFree.
    unsigned char* data = nullptr;
    unsigned long size = 0;
};

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    if (image.IsEmpty()) {
        throw CodecError("JPEG encode failed: the image is empty");
    }
    if (quality < 1 || quality > 100) {
        throw CodecError("JPEG encode failed: quality " + std::to_string(quality) + " is not within 1..100");
    }
    TurboHandle compressor(tjInitCompress());
    TurboBuffer jpeg;
    // Rows are bottom-up in memory, so TurboJPEG reads them in that order instead of us flipping.
    if (tjCompress2(compressor.handle, image.Data(), image.Width(), static_cast<int>(image.Stride()),
                    image.Height(), TJPF_RGBA, &jpeg.data, &jpeg.size, TJSAMP_420, quality,
                    TJFLAG_BOTTOMUP) != 0) {
        compressor.Fail("encode");
    }
    // Copies the compressed bytes into the result, since the buffer is freed on return.
    return {jpeg.data, jpeg.data + jpeg.size};
}

Image DecodeJpeg(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    // A JPEG opens with the marker FF D8, and the next marker starts with FF again. The length
    // test comes first so that a shorter span is never indexed.
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) {
        throw CodecError("JPEG decode failed: the data is not a JPEG");
    }
    TurboHandle decompressor(tjInitDecompress());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decompressor.handle, bytes.data(), size, &width, &height, &subsampling,
                            &colorspace) != 0) {
        decompressor.Fail("decode");
    }
    limits.Check("JPEG", width, height);

    Image image(width, height);
    // Any warning (a premature end of data above all) fails the decode too; the scan limit stops
    // a crafted progressive file from keeping a worker busy for minutes.
    if (tjDecompress2(decompressor.handle, bytes.data(), size, image.Data(), width,
                      static_cast<int>(image.Stride()), height, TJPF_RGBA,
                      TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0) {
        decompressor.Fail("decode");
    }
    return image;
}

} // namespace engine
