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

using Coverage = std::variant<StampCoverage, TransformedStampCoverage, SegmentCoverage>;

std::optional<Coverage> MakeCoverage(const BrushDrawParams& p, StampMaskCache& masks,
                                     std::shared_ptr<const StampMask>& keepAlive) {
    if (p.DrawsNothing())
        return std::nullopt;
    if (p.connectPoints)
        return Coverage{SegmentCoverage(p.previous, p.current, p.diameter * 0.5f, p.crispness, p.opacity)};
    keepAlive = masks.Get(*p.brush, p.diameter);
    if (std::fmod(p.rotationDegrees, 360.0f) == 0.0f && p.diameter <= StampMask::MaxDiameter)
        return Coverage{StampCoverage(*keepAlive, p.current, p.opacity)};
    return Coverage{
        TransformedStampCoverage(*keepAlive, p.current, p.diameter, p.rotationDegrees, p.opacity)};
}

engine::RectInt BoundsOf(const Coverage& coverage) {
    return std::visit([](const auto& c) { return c.Bounds(); }, coverage);
}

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

engine::RectInt BrushDrawKernel::ChangedRegion(const engine::Material& material, int width,
                                               int height) const {
    const BrushDrawParams p = BrushDrawParams::Read(material, width, height);
    std::shared_ptr<const StampMask> mask;
    const std::optional<Coverage> coverage = MakeCoverage(p, masks_, mask);
    if (!coverage)
        return {};
    return engine::RectInt::Intersect(BoundsOf(*coverage), p.clip);
}

void BrushDrawKernel::Run(const engine::Material& material, const engine::TextureBase& source,
                          engine::RenderTexture& destination, engine::RectInt region) const {
    const BrushDrawParams p = BrushDrawParams::Read(material, destination.Width(), destination.Height());
    std::shared_ptr<const StampMask> mask;
    const std::optional<Coverage> coverage = MakeCoverage(p, masks_, mask);
    const engine::RectInt paint =
        coverage ? engine::RectInt::Intersect(BoundsOf(*coverage), p.clip) : engine::RectInt{};
    engine::TileReader reader(source);
    std::optional<RevealRows> reveal;
    if (p.revealTexture && p.reveal)
        reveal.emplace(*p.reveal);
    // Room for a block before the span and for what Fill may write after it.
    std::array<std::uint16_t, engine::TileSize + 2 * AmountBlock> amounts;
    std::array<std::uint32_t, engine::TileSize> revealed;

    // The rows' spans once, not once per tile: (first, last) pixel, first > last when none.
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(std::max(0, paint.height)), {0, -1});
    if (coverage)
        for (int y = paint.y; y < paint.yMax(); ++y) {
            auto& span = spans[static_cast<std::size_t>(y - paint.y)];
            if (std::visit([&](const auto& c) { return c.Span(y, span.first, span.second); }, *coverage)) {
                span.first = std::max(span.first, paint.x);
                span.second = std::min(span.second, paint.xMax() - 1);
            } else {
                span = {0, -1};
            }
        }

    destination.ForEachTileInRect(region, [&](engine::TileView& view) {
        const engine::RectInt r = view.Rect();
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* out = view.Row(y);
            const std::uint32_t* in = reader.Row(r.x, y);
            int x0 = r.xMax(), x1 = r.xMax() - 1;
            if (y >= paint.y && y < paint.yMax()) {
                const auto [first, last] = spans[static_cast<std::size_t>(y - paint.y)];
                if (std::max(first, r.x) <= std::min(last, r.xMax() - 1)) {
                    x0 = std::max(first, r.x);
                    x1 = std::min(last, r.xMax() - 1);
                }
            }
            const int count = x1 - x0 + 1;
            if (count <= 0) {
                std::memcpy(out, in, static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
                continue;
            }
            // The blend runs on whole blocks of pixels: the span grows to block borders within the
            // view, and the pixels it gains get no paint, which gives back the source.
            const int from = r.x + (x0 - r.x) / 8 * 8;
            const int to = std::min(r.xMax() - 1, from + (x1 - from + 8) / 8 * 8 - 1);
            std::visit([&](const auto& c) { c.Fill(y, x0, x1, amounts.data() + (x0 - from)); }, *coverage);
            std::fill(amounts.begin(), amounts.begin() + (x0 - from), std::uint16_t{0});
            std::fill(amounts.begin() + (x1 - from + 1), amounts.begin() + (to - from + 1), std::uint16_t{0});
            std::memcpy(out, in, static_cast<std::size_t>(from - r.x) * sizeof(std::uint32_t));
            std::memcpy(out + (to + 1 - r.x), in + (to + 1 - r.x),
                        static_cast<std::size_t>(r.xMax() - 1 - to) * sizeof(std::uint32_t));
            const int blended = to - from + 1;
            if (reveal) {
                const std::uint32_t* row = reveal->Row(y);
                for (int i = 0, rx = RevealRows::Wrap(from, reveal->Width()); i < blended; ++i) {
                    revealed[static_cast<std::size_t>(i)] = row[rx];
                    rx = rx + 1 == reveal->Width() ? 0 : rx + 1;
                }
                BlendTowardsPixels(out + (from - r.x), in + (from - r.x), amounts.data(), blended,
                                   revealed.data());
            } else {
                BlendTowardsColour(out + (from - r.x), in + (from - r.x), amounts.data(), blended, p.color);
            }
        }
    });
}

} // namespace tintwell
