/*
 * Turns paint layers into scaled-down, indexed GIF frames that share one colour table. The
 * constructor composes the finished and the blank page, builds the table from both and the stroke
 * colours, and adds the blank page as the first frame. AddFrame then composes each layer, scales
 * it to the same size and maps it to table entries through Indices.
 */
#include "painting/timelapse/TimeLapseEncoder.h"

#include "engine/io/AreaScaling.h"

#include <algorithm>

namespace tintwell {

namespace {

// Every pixel of the picture, and each stroke colour as much as a hundredth of the picture, so that a
// colour painted over later still finds an entry of its own.
std::vector<engine::Rgb8> Samples(const engine::Image& finished, const engine::Image& blank,
                                  const std::vector<engine::Color>& strokeColours) {
    std::vector<engine::Rgb8> samples;
    for (const engine::Image* page : {&finished, &blank})
        for (std::size_t i = 0; i < page->SizeInBytes(); i += 4)
            samples.push_back({page->Data()[i], page->Data()[i + 1], page->Data()[i + 2]});
    // A 640x480 picture has 307200 pixels, so each stroke colour counts as 3072 samples. The lower
    // bound of 1 keeps the colours in for pictures under 100 pixels.
    const std::size_t weight = std::max<std::size_t>(1, finished.SizeInBytes() / 4 / 100);
    for (const engine::Color& c : strokeColours) {
        const auto channel = [](float v) {
            // Adding 0.5 before the cast rounds to the nearest step: 0.5 becomes 128, not 127.
            return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
        };
        samples.insert(samples.end(), weight, {channel(c.r), channel(c.g), channel(c.b)});
    }
    return samples;
}

} // namespace

TimeLapseEncoder::TimeLapseEncoder(PagePicture picture, const engine::Image& blankLayer,
                                   const engine::Image& finishedLayer,
                                   const std::vector<engine::Color>& strokeColours, int firstCentiseconds,
                                   int longSide)
    : picture(std::move(picture)) {
    // The parameter of the same name has been moved from by now, so this-> is needed to reach the
    // member.
    const engine::ImageSize size =
        engine::FitLongSide(this->picture.Width(), this->picture.Height(), longSide);
    width = size.width;
    height = size.height;
    finishedPage = this->picture.Compose(finishedLayer);
    const engine::Image blankPage = this->picture.Compose(blankLayer);
    const engine::Image blankSmall = engine::AreaScaledDown(blankPage, width, height);
    // The samples come from the scaled pages, since the frames show those pixels, with the mixed
    // colours that scaling makes at edges.
    matcher = std::make_unique<engine::PaletteMatcher>(engine::MedianCutPalette(
        Samples(engine::AreaScaledDown(finishedPage, width, height), blankSmall, strokeColours),
        engine::GifEncoder::MaxColours));
    // The encoder takes the matcher's own colours, so that an index from Nearest means the same
    // entry in the file. Indices needs the size and the matcher, so the first frame can only
    // follow them.
    gif = std::make_unique<engine::GifEncoder>(width, height, matcher->Colours());
    gif->AddFrame(Indices(blankSmall), firstCentiseconds);
}

void TimeLapseEncoder::AddFrame(const engine::TextureBase& layer, int centiseconds) {
    gif->AddFrame(Indices(engine::AreaScaledDown(picture.Compose(layer), width, height)), centiseconds);
}

std::vector<std::uint8_t> TimeLapseEncoder::Indices(const engine::Image& page) {
    // GIF rows go from the top; the image's from the bottom.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 480, output row 0 reads image row 479.
        const std::uint8_t* row = page.Row(height - 1 - y);
        std::uint8_t* out = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x, row += 4)
            out[x] = matcher->Nearest({row[0], row[1], row[2]});
    }
    return indices;
}

} // namespace tintwell
