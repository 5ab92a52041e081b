#include "engine/io/PngCodec.h"

#include "engine/io/CodecError.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace engine {

namespace {

// libpng reports errors with longjmp. The functions that call setjmp keep no C++ object with a
// destructor alive across the libpng calls they guard, and the message is copied into a plain
// buffer, so a jump skips nothing that needs cleaning up. The structs themselves are owned by the
// guards below, which live in the callers' frames.
struct PngErrorState {
    char message[200] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

[[noreturn]] void ThrowPngError(const char* action, const PngErrorState& state) {
    throw CodecError(std::string("PNG ") + action + " failed: " + state.message);
}

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) {
        png_error(png, "the data ends before the image does");
    }
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

struct MemorySink {
    std::vector<std::uint8_t>* bytes;
};

void WriteToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* sink = static_cast<MemorySink*>(png_get_io_ptr(png));
    bool outOfMemory = false;
    try {
        sink->bytes->insert(sink->bytes->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        png_error(png, "out of memory");
    }
}

void FlushNothing(png_structp) {}

class PngReadGuard {
public:
    PngReadGuard() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, IgnorePngWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            png_destroy_read_struct(&png, nullptr, nullptr);
            throw CodecError("PNG decode failed: out of memory");
        }
    }
    ~PngReadGuard() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReadGuard(const PngReadGuard&) = delete;
    PngReadGuard& operator=(const PngReadGuard&) = delete;

    PngErrorState error;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

class PngWriteGuard {
public:
    PngWriteGuard() {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, IgnorePngWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            png_destroy_write_struct(&png, nullptr);
            throw CodecError("PNG encode failed: out of memory");
        }
    }
    ~PngWriteGuard() { png_destroy_write_struct(&png, &info); }
    PngWriteGuard(const PngWriteGuard&) = delete;
    PngWriteGuard& operator=(const PngWriteGuard&) = delete;

    PngErrorState error;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

bool ReadHeader(png_structp png, png_infop info, MemorySource* source) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, source, ReadFromMemory);
    // Our own limits decide, with one message for every format; libpng's would fire first.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    return true;
}

// Asks libpng for RGBA8 whatever the stored format, then reads every row (all passes when
// interlaced) straight into the image through the row pointers.
bool ReadPixels(png_structp png, png_infop info, png_bytepp rows, png_size_t expectedRowBytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (hasTransparency) {
        png_set_tRNS_to_alpha(png);
    }
    if (bitDepth == 16) {
        png_set_scale_16(png);
    }
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != expectedRowBytes) {
        png_error(png, "the image does not convert to RGBA8");
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Rows come from the top down; a row source that throws ends the encode, and its exception is
// handed back in `failure` rather than unwound through libpng.
bool WriteRows(png_structp png, png_infop info, MemorySink* sink, int width, int height, const PngRows& rows,
               std::exception_ptr& failure) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * Image::BytesPerPixel);
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, sink, WriteToMemory, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    // Larger IDAT chunks: fewer chunk headers and fewer calls into the sink.
    png_set_compression_buffer_size(png, 1 << 17);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = nullptr;
        try {
            row = rows(y, buffer.data());
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> EncodePng(int width, int height, const PngRows& rows) {
    if (width <= 0 || height <= 0) {
        throw CodecError("PNG encode failed: the image is empty");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) / 2 + 1024);
    MemorySink sink{&bytes};
    PngWriteGuard guard;
    std::exception_ptr failure;
    if (!WriteRows(guard.png, guard.info, &sink, width, height, rows, failure)) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        ThrowPngError("encode", guard.error);
    }
    return bytes;
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    return EncodePng(image.Width(), image.Height(), [&image](int y, std::uint8_t*) { return image.Row(y); });
}

ImageSize ReadPngSize(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    constexpr std::size_t signatureSize = 8;
    if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, signatureSize) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        throw CodecError("PNG header unreadable: the data is not a PNG");
    }
    const png_uint_32 width = png_get_uint_32(bytes.data() + 16);
    const png_uint_32 height = png_get_uint_32(bytes.data() + 20);
    if (width == 0 || height == 0) {
        throw CodecError("PNG header unreadable: the picture has no pixels");
    }
    limits.Check("PNG", width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

Image DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    constexpr std::size_t signatureSize = 8;
    if (bytes.size() < signatureSize || png_sig_cmp(bytes.data(), 0, signatureSize) != 0) {
        throw CodecError("PNG decode failed: the data is not a PNG");
    }
    // The header is checked before libpng reads on, so that a hostile size is refused before any
    // chunk after it is even looked at; libpng insists that IHDR comes first.
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        limits.Check("PNG", png_get_uint_32(bytes.data() + 16), png_get_uint_32(bytes.data() + 20));
    }
    MemorySource source{bytes.data(), bytes.size(), 0};
    PngReadGuard guard;
    if (!ReadHeader(guard.png, guard.info, &source)) {
        ThrowPngError("decode", guard.error);
    }
    const png_uint_32 width = png_get_image_width(guard.png, guard.info);
    const png_uint_32 height = png_get_image_height(guard.png, guard.info);
    limits.Check("PNG", width, height);

    Image image(static_cast<int>(width), static_cast<int>(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 i = 0; i < height; ++i) {
        rows[i] = image.Row(static_cast<int>(height - 1 - i));
    }
    if (!ReadPixels(guard.png, guard.info, rows.data(), image.Stride())) {
        ThrowPngError("decode", guard.error);
    }
    return image;
}

} // namespace engine
