#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/io/GifEncoder.h"
#include "engine/io/Image.h"
#include "painting/timelapse/PagePicture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tintwell {

// Turns the paint layer of a page, frame by frame, into an animated GIF of the page at most
// `longSide` pixels on its longer side. Its one colour table is a median cut over the finished page,
// the blank page and the strokes' colours, so the last frame is the finished page within the
// table's error. Touches nothing but its own state: one thread at a time, a worker's.
class TimeLapseEncoder {
public:
    static constexpr int LongSide = 640;

    // The first frame is the blank page (`blankLayer`), shown for `firstCentiseconds`.
    TimeLapseEncoder(PagePicture picture, const engine::Image& blankLayer, const engine::Image& finishedLayer,
                     const std::vector<engine::Color>& strokeColours, int firstCentiseconds,
                     int longSide = LongSide);

    int Width() const { return width; }
    int Height() const { return height; }
    // The finished page at the sheet's scale, as the painting screen shows it.
    const engine::Image& FinishedPage() const { return finishedPage; }

    void AddFrame(const engine::TextureBase& layer, int centiseconds);
    void LengthenLastFrame(int centiseconds) { gif->LengthenLastFrame(centiseconds); }
    std::vector<std::uint8_t> Finish() { return gif->Finish(); }

private:
    std::vector<std::uint8_t> Indices(const engine::Image& page);

    PagePicture picture;
    int width = 0, height = 0;
    engine::Image finishedPage;
    std::unique_ptr<engine::PaletteMatcher> matcher;
    std::unique_ptr<engine::GifEncoder> gif;
};

} // namespace tintwell
