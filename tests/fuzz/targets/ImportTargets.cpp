#include "engine/io/Image.h"
#include "painting/pages/PageBuilder.h"
#include "painting/pages/PageImporter.h"
#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>

namespace {

// Codecs refuse nearly every mutated file at its checksums, so half the inputs skip them: after a
// first byte with its low bit set, two bytes give a size of 64 to 127 pixels a side and the rest is
// the picture's grey, repeated over it. That is where lines, specks and regions are made of anything.
tintwell::BuiltPage PageOfRawGrey(const std::uint8_t* data, std::size_t size) {
    const int width = 64 + data[1] % 64, height = 64 + data[2] % 64;
    const std::uint8_t* grey = data + 3;
    const std::size_t count = size - 3;
    engine::Image picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t v = grey[(static_cast<std::size_t>(y) * width + x) % count];
            picture.SetPixel(x, y, {v, v, v, 255});
        }
    return tintwell::PageImporter::MakePage(picture, "MyPages-0001");
}

} // namespace

// Whatever a grown-up drops on the window: a page, or a refusal that says why.
TINTWELL_FUZZ_TARGET(ImportedPicture) {
    try {
        if (size > 3 && (data[0] & 1) && data[0] != 0x89 && data[0] != 0xff)
            PageOfRawGrey(data, size);
        else
            tintwell::PageImporter::MakePage({data, size}, "MyPages-0001");
    } catch (const tintwell::PageBuildError&) {
    }
}
