#pragma once

#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
class Texture;
} // namespace engine

namespace tintwell {

// A small picture of an unpainted page, made from its own parts and sheet, for a page that ships no
// tile picture (the pages made of the user's pictures). Taken in two halves: what the page's parts are
// (main thread, cheap), then the drawing of them (a worker: it decodes the sheet and touches every
// pixel of the page).
class PagePicture {
public:
    // Reads the parts of an artwork template or copy. Parts cut from another sheet than the first
    // part's are left out, as the live page preview leaves them out.
    static PagePicture Of(const engine::Object& artwork);

    bool IsEmpty() const { return parts.empty(); }
    // Draws the parts in sorting order over transparency, at most `maxHeight` pixels tall.
    engine::Image Draw(int maxHeight) const;
    // Main thread, after Draw: lets the sheet go again unless it was in memory before this picture.
    void ReleaseSheet() const;

private:
    struct Part {
        engine::RectInt source;     // pixels of the sheet (images count their rows from the bottom)
        engine::Vector2 bottomLeft; // in page pixels from the page's bottom-left corner
        int order = 0;
        engine::Color color;
    };

    std::shared_ptr<engine::Texture> sheet;
    bool sheetWasDecoded = false;
    std::vector<Part> parts;
    int width = 0, height = 0; // of the whole page, in its own pixels
};

// A texture of the page's picture at most `maxHeight` pixels tall, drawn on a worker; null for an
// artwork without parts.
engine::Task<std::shared_ptr<engine::Texture>> DrawPagePictureAsync(const engine::Object& artwork,
                                                                    int maxHeight);

// Averages blocks of factor x factor pixels; the edge blocks average what they cover.
engine::Image ShrinkImage(const engine::Image& image, int factor);

} // namespace tintwell
