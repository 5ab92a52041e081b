/*
 * Encodes an image to PNG in memory with plain libpng, either at its defaults or at a fixed set of
 * faster settings. Both entry points go through Encode, which owns the output vector and libpng's
 * structs. An error inside libpng jumps back into WritePng, which returns false, and Encode turns
 * that into an exception.
 */
#include "LibpngDefaults.h"

#include <csetjmp>
#include <png.h>
#include <stdexcept>
#include <zlib.h>

namespace bench {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// Nothing is buffered here, but a null pointer would select libpng's default flush, which treats
// the I/O pointer as a FILE.
void NoFlush(png_structp) {}

// No C++ object with a destructor is alive between the setjmp and libpng's calls.
bool WritePng(png_structp png, png_infop info, std::vector<std::uint8_t>* out, const engine::Image* image,
              bool ourSettings) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendToVector, NoFlush);
    if (ourSettings) {
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->Width()),
                 static_cast<png_uint_32>(image->Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows go out from last to first, so the image's row 0 becomes the bottom line of the PNG. The
    // index must stay signed for the loop to end.
    for (int y = image->Height() - 1; y >= 0; --y)
        png_write_row(png, image->Row(y));
    png_write_end(png, nullptr);
    return true;
}

std::vector<std::uint8_t> Encode(const engine::Image& image, bool ourSettings) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool written = WritePng(png, info, &out, &image, ourSettings);
    // Released before the throw below, so a failed write frees libpng's structs too.
    png_destroy_write_struct(&png, &info);
    if (!written)
        throw std::runtime_error("libpng could not write the reference PNG");
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeWithLibpngDefaults(const engine::Image& image) {
    return Encode(image, false);
}

std::vector<std::uint8_t> EncodeWithLibpngAtOurSettings(const engine::Image& image) {
    return Encode(image, true);
}

} // namespace bench
