#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <functional>
#include <vector>

namespace engine {
class Object;
}

namespace tintwell {

// A page as the painting screen shows it, put together from its paint layer: every part's region of the
// layer at the part's place, in drawing order, over white paper. Taken from the artwork on the main
// thread; composing touches nothing but its arguments, so it runs on a worker.
class PagePicture {
public:
    // Throws std::runtime_error for an artwork without a part that shows a sprite.
    static PagePicture Of(const engine::Object& artwork);

    int Width() const { return width; }
    int Height() const { return height; }
    int SheetWidth() const { return sheetWidth; }
    int SheetHeight() const { return sheetHeight; }

    // `layer` has the sheet's size (std::invalid_argument otherwise). Rows from the bottom, opaque.
    engine::Image Compose(const engine::TextureBase& layer) const;
    engine::Image Compose(const engine::Image& layer) const;

private:
    using RegionReader = std::function<void(engine::RectInt region, std::uint8_t* out, std::size_t stride)>;
    engine::Image Compose(int layerWidth, int layerHeight, const RegionReader& read) const;

    struct Part {
        engine::RectInt sheetRect;
        int left = 0, bottom = 0; // page pixels
    };
    std::vector<Part> parts; // in drawing order
    int width = 0, height = 0;
    int sheetWidth = 0, sheetHeight = 0;
};

} // namespace tintwell
