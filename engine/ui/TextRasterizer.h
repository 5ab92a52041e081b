#pragma once

#include "engine/io/Image.h"

#include <string>

namespace engine {

enum class TextJustify { Left, Center, Right };

struct TextRequest {
    std::string fontFile;
    int pixelSize = 14;
    std::string text;  // UTF-8; "\n" breaks lines
    int wrapWidth = 0; // pixels; 0: break only at "\n"
    TextJustify justify = TextJustify::Left;

    friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

// Turns text into pixels: white glyphs on transparent, so that a tint gives any colour. The backend
// sits in ui/sdl (SDL_ttf); fonts are opened once per file and size and kept. A font that cannot be
// opened is reported once and renders as an empty image.
class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    // Called on the main thread while a canvas lays out or draws; may be slow, callers cache.
    virtual Image Render(const TextRequest& request) = 0;
};

// The process's rasterizer.
ITextRasterizer& DefaultTextRasterizer();

} // namespace engine
