#pragma once

#include "engine/io/Palette.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// An animated GIF, built frame by frame in memory: one size, one colour table of at most 255
// colours, looping for ever. Each frame after the first is stored as the rectangle that changed,
// with the pixels inside it that did not change left transparent, so a picture that grows stroke by
// stroke costs little more than its strokes; a frame equal to the one before only lengthens that one.
class GifEncoder {
public:
    static constexpr int MaxColours = 255;

    // Throws std::invalid_argument for an empty size or palette, or more than MaxColours colours.
    GifEncoder(int width, int height, std::vector<Rgb8> palette);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // `indices`: width × height entries of the palette, the top row first; shown for `centiseconds`.
    // Throws std::invalid_argument for a wrong size or an index beyond the palette.
    void AddFrame(std::span<const std::uint8_t> indices, int centiseconds);
    // The latest frame shows that much longer (a pause on the finished picture, say).
    void LengthenLastFrame(int centiseconds);
    // The whole file; the encoder takes no frames afterwards. Throws CodecError, and std::logic_error
    // without a frame.
    std::vector<std::uint8_t> Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
