/*
 * Draws a page's picture by handing the sheet's pixels to PagePicture::Compose and shrinking what
 * comes back. DrawPagePictureAsync prepares this on the calling side: it finds the sheet, notes
 * whether it was decoded and reads the page from the artwork. The worker then runs the plain
 * DrawPagePicture, and the coroutine turns the image into a texture.
 */
#include "screens/PagePictureTexture.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "painting/timelapse/PagePicture.h"

#include <algorithm>
#include <stdexcept>

namespace tintwell {

namespace {

// The sheet the page's parts are cut from: the first part's.
std::shared_ptr<engine::Texture> SheetOf(const engine::Object& artwork) {
    // Renderers without a sprite, or with another kind of texture, are passed over, so the first
    // usable sheet counts.
    for (const engine::SpriteRenderer* renderer :
         artwork.GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (renderer->sprite)
            if (auto sheet = std::dynamic_pointer_cast<engine::Texture>(renderer->sprite->GetTexture()))
                return sheet;
    return nullptr;
}

} // namespace

engine::Image DrawPagePicture(const PagePicture& page, const engine::Texture& sheet, int maxHeight) {
    engine::Image picture = page.Compose(sheet.Pixels());
    // A picture within the limit keeps its size; nothing is enlarged.
    if (picture.Height() <= maxHeight)
        return picture;
    // Rounded up: 700 pixels with a limit of 256 give 955 / 256 = 3, and a height of 234.
    return ShrinkImage(picture, (picture.Height() + maxHeight - 1) / maxHeight);
}

engine::Task<std::shared_ptr<engine::Texture>> DrawPagePictureAsync(const engine::Object& artwork,
                                                                    int maxHeight) {
    std::shared_ptr<engine::Texture> sheet = SheetOf(artwork);
    if (!sheet)
        co_return nullptr;
    // Noted before the worker reads the pixels, because that decodes the sheet and the answer
    // would then always be yes.
    const bool wasDecoded = sheet->IsDecoded();
    // A named awaiter: GCC mishandles the lambda's captures as a temporary of the co_await expression.
    engine::RunOnWorker draw([page = PagePicture::Of(artwork), sheet, maxHeight] {
        // Uses only what was captured: the page was read from the artwork when the lambda was
        // made, and the shared pointer keeps the sheet alive.
        return DrawPagePicture(page, *sheet, maxHeight);
    });
    engine::Image image = co_await draw;
    if (!wasDecoded)
        sheet->Release();
    co_return std::make_shared<engine::Texture>(std::move(image));
}

engine::Image ShrinkImage(const engine::Image& image, int factor) {
    // Rounded up: 7 columns with a factor of 3 give 3, the last made from column 6 alone.
    const int width = (image.Width() + factor - 1) / factor;
    const int height = (image.Height() + factor - 1) / factor;
    engine::Image result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            for (int sy = y * factor; sy < std::min((y + 1) * factor, image.Height()); ++sy) {
                const std::uint8_t* row = image.Row(sy);
                for (int sx = x * factor; sx < std::min((x + 1) * factor, image.Width()); ++sx) {
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[sx * 4 + c];
                    // Counts the pixels really covered. In a 5 x 5 image with a factor of 2 the
                    // far corner block has one pixel, and dividing by 4 would darken it.
                    ++count;
                }
            }
            result.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                 static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[3] / count)});
        }
    return result;
}

} // namespace tintwell
