/*
 * Decodes a GIF from memory into full pictures. giflib pulls the bytes through the Read callback,
 * DGifSlurp loads the whole file, and DecodeGif then draws the saved images one after another onto
 * a single canvas, keeping a copy after each. Failures close the giflib handle before throwing.
 */
#include "tests/support/GifFrames.h"

#include <cstring>
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace engine::test {

namespace {

struct Reading {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Hands out at most what is left, so a truncated file gives a short count, which giflib treats as
// a read error, and never a read past the end.
int Read(GifFileType* gif, GifByteType* out, int count) {
    auto* reading = static_cast<Reading*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(count), reading->bytes.size() - reading->at);
    std::memcpy(out, reading->bytes.data() + reading->at, n);
    reading->at += n;
    return static_cast<int>(n);
}

} // namespace

int DecodedGif::Centiseconds() const {
    int total = 0;
    for (const Frame& frame : frames)
        total += frame.centiseconds;
    return total;
}

DecodedGif DecodeGif(std::span<const std::uint8_t> bytes) {
    Reading reading{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, Read, &error);
    if (!gif)
        throw std::runtime_error(std::string("giflib cannot open it: ") + GifErrorString(error));
    if (DGifSlurp(gif) != GIF_OK) {
        // The error code lives in the handle, which closing frees, so it is read first.
        const std::string why = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        throw std::runtime_error("giflib cannot read it: " + why);
    }
    DecodedGif decoded;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType c = gif->SColorMap->Colors[i];
            decoded.colours.push_back({c.Red, c.Green, c.Blue});
        }
    for (int k = 0; k < gif->ExtensionBlockCount; ++k)
        if (gif->ExtensionBlocks[k].Function == APPLICATION_EXT_FUNC_CODE &&
            gif->ExtensionBlocks[k].ByteCount == 11 &&
            std::memcmp(gif->ExtensionBlocks[k].Bytes, "NETSCAPE2.0", 11) == 0)
            decoded.loops = true;
    // Drawn on by all frames and not cleared between them, so pixels a frame skips keep what
    // earlier frames put there.
    Image picture(decoded.width, decoded.height, {0, 0, 0, 255});
    for (int k = 0; k < gif->ImageCount; ++k) {
        const SavedImage& image = gif->SavedImages[k];
        // giflib attaches an extension to the image that follows it and keeps only trailing ones
        // on the file, so both places are searched.
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE &&
                image.ExtensionBlocks[e].ByteCount == 11 &&
                std::memcmp(image.ExtensionBlocks[e].Bytes, "NETSCAPE2.0", 11) == 0)
                decoded.loops = true;
        GraphicsControlBlock control{};
        // Set beforehand because a frame without a graphics control block leaves this struct
        // untouched. The constant is -1, which no colour index equals.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, k, &control);
        const GifImageDesc& desc = image.ImageDesc;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int index = image.RasterBits[y * desc.Width + x];
                if (index == control.TransparentColor)
                    continue;
                const GifColorType c = map->Colors[index];
                // GIF rows count from the top and Image rows from the bottom: in a picture 10
                // high, row 0 of a frame with Top 2 lands on 10 - 1 - 2 = 7.
                picture.SetPixel(desc.Left + x, decoded.height - 1 - (desc.Top + y),
                                 {c.Red, c.Green, c.Blue, 255});
            }
        decoded.frames.push_back({picture,
                                  {desc.Left, desc.Top, desc.Width, desc.Height},
                                  control.DelayTime,
                                  control.TransparentColor != NO_TRANSPARENT_COLOR});
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

} // namespace engine::test
