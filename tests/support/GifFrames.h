#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"
#include "engine/io/Palette.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::test {

// An animated GIF decoded with giflib itself, frame by frame as a viewer shows it.
struct DecodedGif {
    struct Frame {
        Image picture; // the whole picture once this frame is drawn, opaque, rows from the bottom
        RectInt rect;  // the frame's own rectangle, from the top-left as the file has it
        int centiseconds = 0;
        bool transparent = false;
    };
    int width = 0, height = 0;
    std::vector<Rgb8> colours; // the global colour table
    bool loops = false;        // the NETSCAPE2.0 extension is there
    std::vector<Frame> frames;

    int Centiseconds() const;
};

// Throws std::runtime_error when giflib refuses the bytes.
DecodedGif DecodeGif(std::span<const std::uint8_t> bytes);

} // namespace engine::test
