/*
 * Turns an artwork's sprites into a flat list of sheet regions with their places on the page, then
 * paints a layer through that list. Of reads the scene objects once, moves the bounds to start at
 * zero and sorts the parts back to front. The two public Compose overloads wrap their source in a
 * reader and share the private one, which checks the layer's size and blends the parts.
 */
#include "painting/timelapse/PagePicture.h"

#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace tintwell {

PagePicture PagePicture::Of(const engine::Object& artwork) {
    struct Placed {
        Part part;
        int layer = 0, order = 0;
    };
    std::vector<Placed> placed;
    PagePicture picture;
    const engine::Vector3 origin = artwork.GetTransform().Position();
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const engine::SpriteRenderer* renderer :
         artwork.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const engine::Sprite* sprite = renderer->sprite.get();
        if (!sprite || !sprite->GetTexture())
            continue;
        // The first sprite with a texture sets the sheet size that Compose later demands of a
        // layer.
        if (picture.sheetWidth == 0) {
            picture.sheetWidth = sprite->GetTexture()->Width();
            picture.sheetHeight = sprite->GetTexture()->Height();
        }
        const engine::RectInt rect = sprite->TextureRect();
        const engine::Vector3 at = renderer->GetTransform().Position() - origin;
        const float ppu = sprite->PixelsPerUnit();
        // Taking the pivot off the scaled position gives the region's lower-left corner in pixels:
        // 1.5 units at 100 pixels per unit with a pivot of 50 puts left at 100.
        Part part{rect, static_cast<int>(std::lround(at.x * ppu - sprite->Pivot().x)),
                  static_cast<int>(std::lround(at.y * ppu - sprite->Pivot().y))};
        x0 = std::min(x0, part.left), y0 = std::min(y0, part.bottom);
        x1 = std::max(x1, part.left + rect.width), y1 = std::max(y1, part.bottom + rect.height);
        placed.push_back({part, renderer->sortingLayerID, renderer->sortingOrder});
    }
    // Without parts the bounds still hold their INT_MAX and INT_MIN starts; the other two tests
    // catch parts that cover no area.
    if (placed.empty() || x1 <= x0 || y1 <= y0)
        throw std::runtime_error("the page \"" + artwork.Name() + "\" has no part to show");
    // Compose paints later parts over earlier ones, so the sorting layer decides first and the
    // order within it second. Parts equal in both keep the order in which they were found.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    // After this shift left and bottom are at least 0 and each part ends within width and height,
    // which the row arithmetic in Compose depends on.
    for (Placed& p : placed) {
        p.part.left -= x0;
        p.part.bottom -= y0;
        picture.parts.push_back(p.part);
    }
    picture.width = x1 - x0;
    picture.height = y1 - y0;
    return picture;
}

engine::Image PagePicture::Compose(const engine::TextureBase& layer) const {
    return Compose(layer.Width(), layer.Height(),
                   [&layer](engine::RectInt region, std::uint8_t* out, std::size_t stride) {
                       layer.CopyRegion(region, out, stride);
                   });
}

engine::Image PagePicture::Compose(const engine::Image& layer) const {
    return Compose(layer.Width(), layer.Height(),
                   [&layer](engine::RectInt region, std::uint8_t* out, std::size_t stride) {
                       // A row of the layer can be longer than a row of the region, so the copy
                       // goes row by row, from the region's x at 4 bytes a pixel.
                       for (int y = 0; y < region.height; ++y)
                           std::memcpy(out + static_cast<std::size_t>(y) * stride,
                                       layer.Row(region.y + y) + static_cast<std::size_t>(region.x) * 4,
                                       static_cast<std::size_t>(region.width) * 4);
                   });
}

engine::Image PagePicture::Compose(int layerWidth, int layerHeight, const RegionReader& read) const {
    if (layerWidth != sheetWidth || layerHeight != sheetHeight)
        throw std::invalid_argument("the layer is " + std::to_string(layerWidth) + "x" +
                                    std::to_string(layerHeight) + ", the page's sheet " +
                                    std::to_string(sheetWidth) + "x" + std::to_string(sheetHeight));
    engine::Image page(width, height, {255, 255, 255, 255});
    std::vector<std::uint8_t> region;
    for (const Part& part : parts) {
        const engine::RectInt& r = part.sheetRect;
        if (r.Empty())
            continue;
        const std::size_t stride = static_cast<std::size_t>(r.width) * 4;
        // One buffer serves the parts in turn. Its rows are packed without padding, so the reader
        // must write at exactly this stride.
        region.resize(stride * static_cast<std::size_t>(r.height));
        read(r, region.data(), stride);
        for (int y = 0; y < r.height; ++y) {
            const std::uint8_t* in = region.data() + static_cast<std::size_t>(y) * stride;
            std::uint8_t* out = page.Row(part.bottom + y) + static_cast<std::size_t>(part.left) * 4;
            for (int x = 0; x < r.width; ++x, in += 4, out += 4) {
                // Skipping clear pixels only saves time, as the blend below would leave them
                // unchanged.
                const int a = in[3];
                if (a == 0)
                    continue;
                // Adding 127 rounds the division to the nearest value: 10 at alpha 100 over 255
                // gives 40652 / 255 = 159, where plain truncation would give 158. The page's own
                // alpha is not written and stays 255.
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>((in[c] * a + out[c] * (255 - a) + 127) / 255);
            }
        }
    }
    return page;
}

} // namespace tintwell
