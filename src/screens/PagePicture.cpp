/*
 * Flattens an artwork's sprite parts into one image and shrinks it to a height limit. Of copies
 * placement, order and colour out of the scene objects into plain data; Draw then needs only that
 * data and the sheet, which is why it can run on a worker. DrawPagePictureAsync takes the steps in
 * their required order: Of, Draw, ReleaseSheet. The picture shares ownership of the sheet, so the
 * artwork itself is not needed once Of has returned.
 */
#include "screens/PagePicture.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tintwell {

// Measures each part in the artwork's own space, then moves all of them so that the lowest left
// corner of the whole page becomes 0,0. With x from -2 to 3 and 100 pixels per unit the page is
// 500 wide, and a part whose left edge is at -1 starts at pixel 100.
PagePicture PagePicture::Of(const engine::Object& artwork) {
    PagePicture picture;
    struct Placed {
        Part part;
        engine::Vector2 min, max; // in page units, y up
    };
    // Parts wait here in page units because the page's corner is known only after the last one is
    // measured.
    std::vector<Placed> placed;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Reversed infinities, so the first corner measured replaces both bounds.
    engine::Vector2 min{inf, inf}, max{-inf, -inf};
    float pixelsPerUnit = 0;
    // Cancels the artwork's own position, rotation and scale in the scene, so these do not change
    // the picture.
    const engine::Matrix4x4 toArtwork = artwork.GetTransform().WorldToLocalMatrix();
    for (const engine::SpriteRenderer* renderer :
         artwork.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const std::shared_ptr<engine::Sprite>& sprite = renderer->sprite;
        auto sheet = sprite ? std::dynamic_pointer_cast<engine::Texture>(sprite->GetTexture()) : nullptr;
        if (!sheet || (picture.sheet && sheet != picture.sheet))
            continue;
        picture.sheet = sheet;
        // The last accepted part's value scales the whole page, so the sprites of a sheet are
        // expected to share one.
        pixelsPerUnit = sprite->PixelsPerUnit();
        const engine::Matrix4x4 toRoot = toArtwork * renderer->GetTransform().LocalToWorldMatrix();
        Placed p;
        p.min = {inf, inf};
        p.max = {-inf, -inf};
        for (const engine::Vector2 corner : sprite->LocalCorners()) {
            const engine::Vector2 at = toRoot.MultiplyPoint({corner.x, corner.y, 0}).XY();
            p.min = {std::min(p.min.x, at.x), std::min(p.min.y, at.y)};
            p.max = {std::max(p.max.x, at.x), std::max(p.max.y, at.y)};
        }
        p.part.source = sprite->TextureRect();
        p.part.order = renderer->sortingOrder;
        p.part.color = renderer->color;
        min = {std::min(min.x, p.min.x), std::min(min.y, p.min.y)};
        max = {std::max(max.x, p.max.x), std::max(max.y, p.max.y)};
        placed.push_back(p);
    }
    // The negated test turns away NaN as well as zero and below. The empty result holds no sheet
    // either, so ReleaseSheet does nothing for it.
    if (placed.empty() || !(pixelsPerUnit > 0))
        return {};
    // Must be asked before Draw, whose call to Pixels decodes the sheet.
    picture.sheetWasDecoded = picture.sheet->IsDecoded();
    // At least one pixel each way, so a flat page still gives an image that can be drawn on.
    picture.width = std::max(1, static_cast<int>(std::lround((max.x - min.x) * pixelsPerUnit)));
    picture.height = std::max(1, static_cast<int>(std::lround((max.y - min.y) * pixelsPerUnit)));
    for (Placed& p : placed) {
        p.part.bottomLeft = {(p.min.x - min.x) * pixelsPerUnit, (p.min.y - min.y) * pixelsPerUnit};
        picture.parts.push_back(p.part);
    }
    // Stable, so parts with the same order keep the sequence in which the artwork lists them.
    std::stable_sort(picture.parts.begin(), picture.parts.end(),
                     [](const Part& a, const Part& b) { return a.order < b.order; });
    return picture;
}

engine::Image PagePicture::Draw(int maxHeight) const {
    if (parts.empty())
        return {};
    const engine::Image& pixels = sheet->Pixels();
    engine::Image page(width, height);
    for (const Part& part : parts) {
        const int x0 = static_cast<int>(std::lround(part.bottomLeft.x));
        const int y0 = static_cast<int>(std::lround(part.bottomLeft.y));
        const float tint[4] = {part.color.r, part.color.g, part.color.b, part.color.a};
        for (int y = 0; y < part.source.height; ++y) {
            const int sy = part.source.y + y, ty = y0 + y;
            // Rows outside the sheet or the page are skipped, which keeps both row pointers within
            // their images; the test on columns does the same.
            if (sy < 0 || sy >= pixels.Height() || ty < 0 || ty >= height)
                continue;
            const std::uint8_t* from = pixels.Row(sy);
            std::uint8_t* to = page.Row(ty);
            for (int x = 0; x < part.source.width; ++x) {
                const int sx = part.source.x + x, tx = x0 + x;
                if (sx < 0 || sx >= pixels.Width() || tx < 0 || tx >= width)
                    continue;
                const std::uint8_t* s = from + sx * 4;
                std::uint8_t* d = to + tx * 4;
                // The part's own alpha scales the sheet's. Skipping zero also keeps the division
                // by `out` below from being a division by zero.
                const float a = s[3] / 255.0f * tint[3];
                if (a <= 0)
                    continue;
                // Straight alpha over straight alpha.
                const float below = d[3] / 255.0f * (1 - a), out = a + below;
                // White at half alpha over opaque black: a = 0.5, below = 0.5, out = 1, so each
                // colour becomes 127.5, rounded to 128.
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<std::uint8_t>(std::lround((s[c] * tint[c] * a + d[c] * below) / out));
                d[3] = static_cast<std::uint8_t>(std::lround(255 * out));
            }
        }
    }
    if (page.Height() <= maxHeight)
        return page;
    // The factor is rounded up to stay within the limit: 1000 pixels with a limit of 300 give 1299
    // / 300 = 4 and a height of 250, where 3 would give 334. The limit must be above zero.
    return ShrinkImage(page, (page.Height() + maxHeight - 1) / maxHeight);
}

void PagePicture::ReleaseSheet() const {
    if (sheet && !sheetWasDecoded)
        sheet->Release();
}

engine::Task<std::shared_ptr<engine::Texture>> DrawPagePictureAsync(const engine::Object& artwork,
                                                                    int maxHeight) {
    // Read here, before the worker starts, because it walks scene objects. The shared pointer lets
    // the worker and this coroutine use the same picture.
    auto page = std::make_shared<const PagePicture>(PagePicture::Of(artwork));
    if (page->IsEmpty())
        co_return nullptr;
    // A named awaiter: GCC mishandles the lambda's captures as a temporary of the co_await expression.
    engine::RunOnWorker draw([page, maxHeight] { return page->Draw(maxHeight); });
    engine::Image image = co_await draw;
    // Only after the worker is done, since Draw reads the sheet's pixels to its end.
    page->ReleaseSheet();
    co_return std::make_shared<engine::Texture>(std::move(image));
}

engine::Image ShrinkImage(const engine::Image& image, int factor) {
    // Rounded up so that a partial block still gets a pixel: 10 columns with a factor of 4 give 3,
    // the last covering columns 8 and 9. The factor must be at least 1.
    const int width = (image.Width() + factor - 1) / factor;
    const int height = (image.Height() + factor - 1) / factor;
    engine::Image result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            unsigned count = 0;
            // Cut off at the image's edge; the rounded-up size still leaves at least one pixel in
            // each block, so count is never zero below.
            for (int sy = y * factor; sy < std::min((y + 1) * factor, image.Height()); ++sy) {
                const std::uint8_t* row = image.Row(sy);
                for (int sx = x * factor; sx < std::min((x + 1) * factor, image.Width()); ++sx) {
                    for (int c = 0; c < 4; ++c)
                        sum[c] += row[sx * 4 + c];
                    ++count;
                }
            }
            // Whole-number division rounds down: an average of 3.5 is stored as 3.
            result.SetPixel(
                x, y,
                {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                 static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[3] / count)});
        }
    return result;
}

} // namespace tintwell
