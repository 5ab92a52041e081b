// The SDL_ttf text backend. Implements: opening fonts by file and pixel size (kept for the run),
// rendering blended (anti-aliased) UTF-8 text, wrapping at a width, justifying wrapped lines. Does not
// implement: styles (bold, italic), kerning control, right-to-left shaping.
#include "engine/core/Log.h"
#include "engine/ui/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace engine {

namespace {

// The font map owns every opened font, so a pointer from FontFor stays valid until the rasterizer
// is destroyed and must not be closed by its user.
class TtfTextRasterizer final : public ITextRasterizer {
public:
    TtfTextRasterizer() {
        // SDL_ttf counts its starts, so this pairs with our own TTF_Quit whoever else uses it.
        ready_ = TTF_Init() == 0;
        if (!ready_)
            Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
    }
    ~TtfTextRasterizer() override {
        // Fonts have to be closed while SDL_ttf still runs; left to the member's own destructor,
        // they would be closed only after TTF_Quit.
        fonts_.clear();
        if (ready_)
            TTF_Quit();
    }

    Image Render(const TextRequest& request) override {
        TTF_Font* font = FontFor(request.fontFile, request.pixelSize);
        if (!font || request.text.empty())
            return {};
        // Alignment is kept in the font itself, and the cached font is shared by requests with
        // different justification, so it is set again before each rendering.
        TTF_SetFontWrappedAlign(font, Align(request.justify));
        SDL_Color white{255, 255, 255, 255};
        // A negative wrap width becomes 0, with which SDL_ttf breaks lines only at newlines.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
            font, request.text.c_str(), white, static_cast<Uint32>(std::max(request.wrapWidth, 0)));
        if (!rendered) {
            Log::Warning(std::string("Text: could not render \"") + request.text + "\": " + TTF_GetError());
            return {};
        }
        Image image = ToImage(rendered);
        SDL_FreeSurface(rendered);
        return image;
    }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    static int Align(TextJustify justify) {
        switch (justify) {
        case TextJustify::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextJustify::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextJustify::Left:
            break;
        }
        return TTF_WRAPPED_ALIGN_LEFT;
    }

    TTF_Font* FontFor(const std::string& file, int pixelSize) {
        if (!ready_ || pixelSize <= 0)
            return nullptr;
        // Size is part of the key: one file at 24 and at 32 pixels makes two entries.
        auto key = std::make_pair(file, pixelSize);
        if (auto it = fonts_.find(key); it != fonts_.end())
            return it->second.get();
        TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font) {
            // The warning comes once per file, whatever the size, but the failure is not cached: a
            // later request tries to open the file again.
            if (reported_.insert(file).second)
                Log::Warning("Text: cannot open font \"" + file + "\": " + TTF_GetError());
            return nullptr;
        }
        fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
        return font;
    }

    // SDL surfaces run top-down; our images bottom-up.
    static Image ToImage(SDL_Surface* rendered) {
        // RGBA32 means the bytes lie in the order R, G, B, A on any machine.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba)
            return {};
        Image image(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        // Rows are copied one by one because the surface's pitch may exceed the image's stride.
        // With a height of 3, rows 0, 1, 2 land in rows 2, 1, 0.
        for (int y = 0; y < rgba->h; ++y) {
            const auto* source =
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
            std::memcpy(image.Row(rgba->h - 1 - y), source, image.Stride());
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
        return image;
    }

    bool ready_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::set<std::string> reported_;
};

} // namespace

ITextRasterizer& DefaultTextRasterizer() {
    // Built at the first call, so SDL_ttf is not started before text is first needed.
    static TtfTextRasterizer rasterizer;
    return rasterizer;
}

} // namespace engine
