#include "painting/BrushDrawKernel.h"

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TileReader.h"
#include "painting/BrushCoverage.h"
#include "painting/BrushDrawParams.h"
#include "painting/PixelBlend.h"
#include "painting/RevealTexture.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace tintwell {

namespace {

// Up to the largest mask a stamp's mask is made at its turn; a larger one is read upright and turned as
// it is laid.
float MaskDegrees(float diameter, float degrees) {
    return diameter <= StampMask::MaxDiameter ? degrees : 0;
}

// The amounts of pixels x0..x1 of row y, then zeros as far as the blend's last block of four reaches
// (past a row's span they may be read up to column zeroTo), from one of two places. Kept ones lie
// with the stamp's mask, pixel (x, y) at base + (y - y0) × stride + (x - x0).
struct KeptAmounts {
    const std::uint16_t* base = nullptr;
    int stride = 0, x0 = 0, y0 = 0;
    int zeroTo = 0;
    const std::uint16_t* At(int x, int, int y) const {
        return base + static_cast<std::ptrdiff_t>(y - y0) * stride + (x - x0);
    }
};

// Or a coverage's rows fill them just before they are blended: the blend reads them back as they
// were stored, at once, and a small stamp's set-up spares a buffer of all its rows. The spans are
// those of the rows from y0 on.
template <typename Rows>
class FilledAmounts {
public:
    FilledAmounts(const Rows& rows, const PixelSpan* spans, int y0) : rows_(rows), spans_(spans), y0_(y0) {}
    const std::uint16_t* At(int x0, int x1, int y) const {
        rows_.Fill(y, spans_[y - y0_].first, x0, x1, row_.data());
        return row_.data();
    }

    // Fill writes zeros after x1 as far as the blocks reach.
    static constexpr int zeroTo = std::numeric_limits<int>::max();

private:
    const Rows& rows_;
    const PixelSpan* spans_;
    int y0_;
    alignas(16) mutable std::array<std::uint16_t, engine::TileSize + AmountBlock> row_;
};

// What fills a coverage's rows: the coverage itself, or the rows a line makes ready.
template <typename Coverage>
const Coverage& RowsOf(const Coverage& coverage) {
    return coverage;
}
SegmentCoverage::Rows RowsOf(const SegmentCoverage& coverage) {
    return SegmentCoverage::Rows(coverage);
}

struct TowardsColour {
    BlendTowardsColour blend;
    void operator()(std::uint32_t* out, const std::uint32_t* in, const std::uint16_t* amounts, int count, int,
                    int) const {
        blend(out, in, amounts, count);
    }
};

// A line in one colour, in place over one tile's view: each row's span is blended in whole blocks of
// four, which stay in the tile's row; the block's pixels outside the span take no paint and come back
// as they were. The amounts go straight from the line's arithmetic to the blend.
void BlendLineInPlace(const engine::TileView& view, const PixelSpan* spans, engine::RectInt paint,
                      const SegmentCoverage::Rows& rows, const BlendTowardsColour& blend) {
    const engine::RectInt r = view.Rect();
    const int left = std::max(r.x, paint.x), right = std::min(r.xMax(), paint.xMax()) - 1;
    const int tileEnd = r.x / engine::TileSize * engine::TileSize + engine::TileSize - 1;
    // Every row's set-up first, then every row's blocks: the blocks then wait on no row's set-up.
    struct RowBlocks {
        SegmentCoverage::Rows::Row line;
        F32x4 first, last, steps; // pixels counted in steps from the span's first, in floats
        std::uint32_t* pixels;    // the first block's
        int blocks;
    };
    std::array<RowBlocks, engine::TileSize> ready;
    int count = 0;
    for (int y = std::max(r.y, paint.y); y < std::min(r.yMax(), paint.yMax()); ++y) {
        const PixelSpan span = spans[y - paint.y];
        const int x0 = std::max(span.first, left), x1 = std::min(span.last, right);
        if (x0 > x1)
            continue;
        // Whole blocks from the span's first pixel, moved back where they would run past the tile's row.
        const int blocks = (x1 - x0) / 4 + 1;
        const int from = std::min(x0, tileEnd + 1 - 4 * blocks);
        ready[static_cast<std::size_t>(count++)] = {rows.At(y, span.first),
                                                    F32x4{} + static_cast<float>(x0 - span.first),
                                                    F32x4{} + static_cast<float>(x1 - span.first),
                                                    F32x4{0, 1, 2, 3} + static_cast<float>(from - span.first),
                                                    view.Row(y) + (from - r.x),
                                                    blocks};
    }
    for (int k = 0; k < count; ++k) {
        const RowBlocks& row = ready[static_cast<std::size_t>(k)];
        F32x4 steps = row.steps;
        for (int b = 0; b < row.blocks; ++b, steps += 4.0f)
            blend.Blend4(row.pixels + 4 * b, (U32x4)(rows.Amounts(row.line, steps) &
                                                     ((steps >= row.first) & (steps <= row.last))));
    }
}

// The rows of one tile's view, each blended over its span by `blend` (without spans, every row over
// the whole paint); without a reader the pass is in place, each row its own source, and only spans
// are rewritten.
template <typename Amounts, typename Blend>
void BlendView(const engine::TileView& view, const engine::TileReader* reader, const PixelSpan* spans,
               engine::RectInt paint, const Amounts& amounts, const Blend& blend) {
    const engine::RectInt r = view.Rect();
    const int left = std::max(r.x, paint.x), right = std::min(r.xMax(), paint.xMax()) - 1;
    // In place, blocks may run on to the end of the tile's row; otherwise the view's row is all there is.
    const int reach =
        std::min(amounts.zeroTo,
                 reader ? r.xMax() - 1 : r.x / engine::TileSize * engine::TileSize + engine::TileSize - 1);
    // Blend whole blocks of four from a span's first pixel: the span grows to a whole number of them,
    // where the amounts are zero and the blend gives the pixel back.
    const auto blockEnd = [reach](int x0, int x1) { return std::min(reach, x0 + (x1 - x0 + 4) / 4 * 4 - 1); };
    if constexpr (std::is_same_v<Amounts, KeptAmounts>)
        if (!spans && !reader) {
            // Every row alike, in place: the row's set-up once.
            const int y0 = std::max(r.y, paint.y), y1 = std::min(r.yMax(), paint.yMax());
            const int count = blockEnd(left, right) - left + 1;
            const std::uint16_t* rowAmounts = amounts.At(left, right, y0);
            std::uint32_t* first = view.Row(y0) + (left - r.x);
            // A blend that takes the rows at once keeps its own set-up out of the rows.
            if constexpr (requires {
                              blend.Rows(first, engine::TileSize, rowAmounts, amounts.stride, count, left, y0,
                                         y1);
                          }) {
                blend.Rows(first, engine::TileSize, rowAmounts, amounts.stride, count, left, y0, y1);
                return;
            }
            for (int y = y0; y < y1; ++y, rowAmounts += amounts.stride) {
                std::uint32_t* out = view.Row(y) + (left - r.x);
                blend(out, out, rowAmounts, count, left, y);
            }
            return;
        }
    const int rowFrom = reader ? r.y : std::max(r.y, paint.y);
    const int rowTo = reader ? r.yMax() : std::min(r.yMax(), paint.yMax());
    for (int y = rowFrom; y < rowTo; ++y) {
        std::uint32_t* out = view.Row(y);
        const std::uint32_t* in = reader ? reader->Row(r.x, y) : out;
        int x0 = 1, x1 = 0;
        if (y >= paint.y && y < paint.yMax()) {
            const PixelSpan span = spans ? spans[y - paint.y] : PixelSpan{paint.x, paint.xMax() - 1};
            x0 = std::max(span.first, left);
            x1 = std::min(span.last, right);
        }
        if (x0 > x1) {
            if (reader)
                std::memcpy(out, in, static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
            continue;
        }
        const int to = blockEnd(x0, x1);
        if (reader) {
            std::memcpy(out, in, static_cast<std::size_t>(x0 - r.x) * sizeof(std::uint32_t));
            std::memcpy(out + (to + 1 - r.x), in + (to + 1 - r.x),
                        static_cast<std::size_t>(r.xMax() - 1 - to) * sizeof(std::uint32_t));
        }
        blend(out + (x0 - r.x), in + (x0 - r.x), amounts.At(x0, x1, y), to - x0 + 1, x0, y);
    }
}

} // namespace

void BrushDrawKernel::MakePass(const engine::Material& material, int width, int height) const {
    Pass& pass = pass_;
    // The coverage reads the mask it was made with, which the next mask asked for may let go: it goes
    // first.
    pass.coverage.reset();
    pass.params = BrushDrawParams::Read(material, width, height);
    pass.paint = {};
    const BrushDrawParams& p = pass.params;
    if (p.DrawsNothing())
        return;
    if (p.connectPoints) {
        pass.coverage.emplace(std::in_place_type<SegmentCoverage>, p.previous, p.current, p.diameter * 0.5f,
                              p.crispness, p.opacity);
    } else {
        // Up to the largest mask, a turned stamp is an upright one read from a mask made at its turn.
        if (p.diameter <= StampMask::MaxDiameter)
            pass.coverage.emplace(std::in_place_type<StampCoverage>,
                                  *masks_.Get(*p.brush, p.diameter, p.rotationDegrees), p.current, p.opacity);
        else
            pass.coverage.emplace(std::in_place_type<TransformedStampCoverage>,
                                  *masks_.Get(*p.brush, p.diameter), p.current, p.diameter, p.rotationDegrees,
                                  p.opacity);
    }
    const engine::RectInt bounds = std::visit([](const auto& c) { return c.Bounds(); }, *pass.coverage);
    pass.paint = engine::RectInt::Intersect(bounds, p.clip);
}

void BrushDrawKernel::PrepareStamps(const engine::TextureBase& brush, float diameter, float degrees,
                                    float degreesPerStamp, engine::WorkerPool& workers) const {
    if (!(diameter > 0) || brush.Width() == 0 || brush.Height() == 0)
        return;
    masks_.Prepare(brush, diameter, MaskDegrees(diameter, degrees), MaskDegrees(diameter, degreesPerStamp),
                   workers);
}

bool BrushDrawKernel::StampReady(const engine::TextureBase& brush, float diameter, float degrees) const {
    return masks_.Ready(brush, diameter, MaskDegrees(diameter, degrees));
}

engine::RectInt BrushDrawKernel::ChangedRegion(const engine::Material& material, int width,
                                               int height) const {
    MakePass(material, width, height);
    const engine::RectInt changed = pass_.paint;
    madeFor_.emplace(MadeFor{&material, material.Revision(), width, height,
                             engine::RectInt::Intersect(changed, {0, 0, width, height})});
    return changed;
}

const BrushDrawKernel::Pass& BrushDrawKernel::PassForRun(const engine::Material& material, int width,
                                                         int height, engine::RectInt region) const {
    // A blit asks for the changed region and runs the pass at once, with the same material: what was
    // just made serves again. Anything else (another material or one set since, a whole-layer pass) starts
    // afresh.
    const std::optional<MadeFor> made = std::exchange(madeFor_, std::nullopt);
    if (!made || made->material != &material || made->revision != material.Revision() ||
        made->width != width || made->height != height || made->region != region)
        MakePass(material, width, height);
    return pass_;
}

void BrushDrawKernel::Run(const engine::Material& material, const engine::TextureBase& source,
                          engine::RenderTexture& destination, engine::RectInt region) const {
    const Pass& pass = PassForRun(material, destination.Width(), destination.Height(), region);
    const BrushDrawParams& p = pass.params;
    const std::optional<Coverage>& coverage = pass.coverage;
    const engine::RectInt paint = pass.paint;
    // In place, each row is already its own source.
    std::optional<engine::TileReader> reader;
    if (&source != &destination)
        reader.emplace(source);
    std::optional<RevealRows> reveal;
    if (coverage && p.revealTexture && p.reveal)
        reveal.emplace(*p.reveal, paint.x, paint.y);

    // An upright stamp of a size whose amounts the mask keeps is blended straight from them; any
    // other coverage fills each row's amounts as it comes.
    const StampCoverage* kept = coverage ? std::get_if<StampCoverage>(&*coverage) : nullptr;
    if (kept && !kept->KeepsAmounts())
        kept = nullptr;

    // Each row's span once (with room for whole fours of rows); a kept stamp needs none, as every
    // row of it spans the whole paint: its amounts are zero all around its own pixels, and the same
    // blocks on each row cost less than mispredicting where each row's own span ends.
    std::vector<PixelSpan>& spans = spans_;
    if (!kept) {
        const std::size_t room = static_cast<std::size_t>(std::max(0, paint.height) + 3) / 4 * 4;
        if (coverage) {
            spans.resize(room); // the coverage writes every row's span
            std::visit(
                [&](const auto& c) {
                    c.Spans(paint.y, paint.height, paint.x, paint.xMax() - 1, spans.data());
                },
                *coverage);
        } else {
            spans.assign(room, PixelSpan{});
        }
    }
    const engine::TileReader* from = reader ? &*reader : nullptr;
    auto blendTiles = [&](const auto& amounts, const auto& blend) {
        destination.ForEachTileInRect(region, [&](engine::TileView& view) {
            BlendView(view, from, kept ? nullptr : spans.data(), paint, amounts, blend);
        });
    };
    // The line the marker draws, in place and in one colour, needs no amounts stored.
    const SegmentCoverage* line = coverage ? std::get_if<SegmentCoverage>(&*coverage) : nullptr;
    if (line && !reader && !reveal) {
        const SegmentCoverage::Rows rows(*line);
        const BlendTowardsColour blend(p.color);
        destination.ForEachTileInRect(region, [&](engine::TileView& view) {
            BlendLineInPlace(view, spans.data(), paint, rows, blend);
        });
        return;
    }
    auto withAmounts = [&](const auto& blend) {
        if (kept) {
            // Kept amounts are zero past the stamp's own right side, not past a side the part cuts off.
            const int zeroTo =
                paint.xMax() == kept->Bounds().xMax() ? std::numeric_limits<int>::max() : paint.xMax() - 1;
            blendTiles(KeptAmounts{kept->KeptAmounts(paint.y, paint.x), kept->KeptStride(), paint.x, paint.y,
                                   zeroTo},
                       blend);
        } else if (coverage)
            std::visit(
                [&](const auto& c) {
                    decltype(auto) rows = RowsOf(c);
                    blendTiles(FilledAmounts(rows, spans.data(), paint.y), blend);
                },
                *coverage);
        else
            blendTiles(KeptAmounts{}, blend); // no row has a span: no amount is read
    };
    if (reveal && revealOpacity_.IsOpaque(*p.reveal))
        withAmounts(TowardsReveal<true>(*reveal));
    else if (reveal)
        withAmounts(TowardsReveal<false>(*reveal));
    else
        withAmounts(TowardsColour{BlendTowardsColour(p.color)});
}

} // namespace tintwell
