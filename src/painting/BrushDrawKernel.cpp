#include "painting/BrushDrawKernel.h"

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TileReader.h"
#include "painting/BrushCoverage.h"
#include "painting/BrushDrawParams.h"
#include "painting/PixelBlend.h"

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>
#include <vector>

namespace tintwell {

namespace {

// The reveal texture's rows, repeated over the layer at its own pixel size.
class RevealRows {
public:
    explicit RevealRows(const engine::TextureBase& texture)
        : texture_(texture), image_(dynamic_cast<const engine::Texture*>(&texture)) {
        if (!image_)
            row_.resize(static_cast<std::size_t>(texture.Width()));
    }
    const std::uint32_t* Row(int y) {
        const int ry = Wrap(y, texture_.Height());
        if (image_)
            return reinterpret_cast<const std::uint32_t*>(image_->Pixels().Row(ry));
        texture_.CopyRegion({0, ry, texture_.Width(), 1}, reinterpret_cast<std::uint8_t*>(row_.data()),
                            row_.size() * sizeof(std::uint32_t));
        return row_.data();
    }
    int Width() const { return texture_.Width(); }
    static int Wrap(int v, int n) { return ((v % n) + n) % n; }

private:
    const engine::TextureBase& texture_;
    const engine::Texture* image_;
    std::vector<std::uint32_t> row_;
};

} // namespace

BrushDrawKernel::Pass BrushDrawKernel::MakePass(const engine::Material& material, int width,
                                                int height) const {
    Pass pass{BrushDrawParams::Read(material, width, height), nullptr, std::nullopt, {}};
    const BrushDrawParams& p = pass.params;
    if (p.DrawsNothing())
        return pass;
    if (p.connectPoints) {
        pass.coverage.emplace(std::in_place_type<SegmentCoverage>, p.previous, p.current, p.diameter * 0.5f,
                              p.crispness, p.opacity);
    } else {
        // Up to the largest mask, a turned stamp is an upright one read from a mask made at its turn.
        if (p.diameter <= StampMask::MaxDiameter) {
            pass.mask = masks_.Get(*p.brush, p.diameter, p.rotationDegrees);
            pass.coverage.emplace(std::in_place_type<StampCoverage>, *pass.mask, p.current, p.opacity);
        } else {
            pass.mask = masks_.Get(*p.brush, p.diameter);
            pass.coverage.emplace(std::in_place_type<TransformedStampCoverage>, *pass.mask, p.current,
                                  p.diameter, p.rotationDegrees, p.opacity);
        }
    }
    const engine::RectInt bounds = std::visit([](const auto& c) { return c.Bounds(); }, *pass.coverage);
    pass.paint = engine::RectInt::Intersect(bounds, p.clip);
    return pass;
}

engine::RectInt BrushDrawKernel::ChangedRegion(const engine::Material& material, int width,
                                               int height) const {
    Pass pass = MakePass(material, width, height);
    const engine::RectInt changed = pass.paint;
    lastRead_.emplace(LastRead{&material, width, height,
                               engine::RectInt::Intersect(changed, {0, 0, width, height}), std::move(pass)});
    return changed;
}

BrushDrawKernel::Pass BrushDrawKernel::PassForRun(const engine::Material& material, int width, int height,
                                                  engine::RectInt region) const {
    // A blit asks for the changed region and runs the pass at once, with the same material: what was
    // just made serves again. Anything else (another material, a whole-layer pass) starts afresh.
    std::optional<LastRead> last = std::exchange(lastRead_, std::nullopt);
    if (last && last->material == &material && last->width == width && last->height == height &&
        last->region == region)
        return std::move(last->pass);
    return MakePass(material, width, height);
}

void BrushDrawKernel::Run(const engine::Material& material, const engine::TextureBase& source,
                          engine::RenderTexture& destination, engine::RectInt region) const {
    const Pass pass = PassForRun(material, destination.Width(), destination.Height(), region);
    const BrushDrawParams& p = pass.params;
    const std::optional<Coverage>& coverage = pass.coverage;
    const engine::RectInt paint = pass.paint;
    engine::TileReader reader(source);
    std::optional<RevealRows> reveal;
    if (p.revealTexture && p.reveal)
        reveal.emplace(*p.reveal);
    std::array<std::uint32_t, engine::TileSize> revealed;

    // Each row's span once.
    std::vector<PixelSpan>& spans = spans_;
    spans.assign(static_cast<std::size_t>(std::max(0, paint.height)), PixelSpan{});
    if (coverage)
        std::visit(
            [&](const auto& c) { c.Spans(paint.y, paint.height, paint.x, paint.xMax() - 1, spans.data()); },
            *coverage);

    // The amounts of one row of tiles at a time (the tiles come a row of them after another), zero
    // outside the spans; a row has room after the paint for what Fill writes past its span.
    const int stride = paint.width + AmountBlock;
    std::vector<std::uint16_t>& band = band_;
    int bandY0 = -1, bandY1 = -1;
    auto fillBand = [&](int tileY0) {
        bandY0 = std::max(paint.y, tileY0);
        bandY1 = std::min(paint.yMax(), tileY0 + engine::TileSize);
        // Rows without a span are never read, so only the room round each span is cleared.
        band.resize(std::max(band.size(), static_cast<std::size_t>(std::max(0, bandY1 - bandY0) * stride)));
        std::visit(
            [&](const auto& c) {
                c.FillRows(bandY0, bandY1 - bandY0, spans.data() + (bandY0 - paint.y), paint.x, band.data(),
                           stride);
            },
            *coverage);
    };

    // An upright stamp of a size whose amounts the mask keeps is blended straight from them.
    const StampCoverage* kept = coverage ? std::get_if<StampCoverage>(&*coverage) : nullptr;
    if (kept && !kept->KeepsAmounts())
        kept = nullptr;

    destination.ForEachTileInRect(region, [&](engine::TileView& view) {
        const engine::RectInt r = view.Rect();
        const int tileY0 = r.y / engine::TileSize * engine::TileSize;
        if (coverage && !kept && tileY0 + engine::TileSize > paint.y && tileY0 < paint.yMax() &&
            (bandY0 < tileY0 || bandY0 >= tileY0 + engine::TileSize))
            fillBand(tileY0);
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* out = view.Row(y);
            const std::uint32_t* in = reader.Row(r.x, y);
            int x0 = 1, x1 = 0;
            if (y >= paint.y && y < paint.yMax()) {
                const PixelSpan span = spans[static_cast<std::size_t>(y - paint.y)];
                x0 = std::max(span.first, r.x);
                x1 = std::min(span.last, r.xMax() - 1);
            }
            // In place the row is already its source, and only the span is rewritten.
            const bool inPlace = out == in;
            if (x0 > x1) {
                if (!inPlace)
                    std::memcpy(out, in, static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
                continue;
            }
            // Blend whole blocks: the span grows to block borders within the view and the paint,
            // where the amounts are zero and the blend gives the source back.
            const int lo = std::max(r.x, paint.x), hi = std::min(r.xMax(), paint.xMax());
            const int from = lo + (x0 - lo) / 8 * 8;
            const int to = std::min(hi - 1, from + (x1 - from + 8) / 8 * 8 - 1);
            const int count = to - from + 1;
            if (!inPlace) {
                std::memcpy(out, in, static_cast<std::size_t>(from - r.x) * sizeof(std::uint32_t));
                std::memcpy(out + (to + 1 - r.x), in + (to + 1 - r.x),
                            static_cast<std::size_t>(r.xMax() - 1 - to) * sizeof(std::uint32_t));
            }
            const std::uint16_t* amounts =
                kept ? kept->KeptAmounts(y, from)
                     : band.data() + static_cast<std::size_t>((y - bandY0) * stride + (from - paint.x));
            if (reveal) {
                const std::uint32_t* row = reveal->Row(y);
                const int start = RevealRows::Wrap(from, reveal->Width());
                const std::uint32_t* colours = row + start;
                // Only where the texture repeats within the run are its pixels gathered.
                if (start + count > reveal->Width()) {
                    for (int i = 0, rx = start; i < count; ++i) {
                        revealed[static_cast<std::size_t>(i)] = row[rx];
                        rx = rx + 1 == reveal->Width() ? 0 : rx + 1;
                    }
                    colours = revealed.data();
                }
                BlendTowardsPixels(out + (from - r.x), in + (from - r.x), amounts, count, colours);
            } else {
                BlendTowardsColour(out + (from - r.x), in + (from - r.x), amounts, count, p.color);
            }
        }
    });
}

} // namespace tintwell
