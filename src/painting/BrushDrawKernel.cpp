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

using Coverage = std::variant<StampCoverage, RotatedStampCoverage, SegmentCoverage>;

std::optional<Coverage> MakeCoverage(const BrushDrawParams& p, StampMaskCache& masks,
                                     std::shared_ptr<const StampMask>& keepAlive) {
    if (p.DrawsNothing())
        return std::nullopt;
    if (p.connectPoints)
        return Coverage{SegmentCoverage(p.previous, p.current, p.diameter * 0.5f, p.crispness, p.opacity)};
    keepAlive = masks.Get(*p.brush, p.diameter);
    if (std::fmod(p.rotationDegrees, 360.0f) == 0.0f)
        return Coverage{StampCoverage(*keepAlive, p.current, p.opacity)};
    return Coverage{RotatedStampCoverage(*keepAlive, p.current, p.rotationDegrees, p.opacity)};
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

void BlendColour(std::uint32_t* pixels, const std::uint16_t* amounts, int count, std::uint32_t colour) {
    for (int i = 0; i < count; ++i)
        pixels[i] = BlendKeepAlpha(pixels[i], colour, amounts[i]);
}

void BlendReveal(std::uint32_t* pixels, const std::uint16_t* amounts, int count, const std::uint32_t* reveal,
                 int revealWidth, int revealX) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t source = reveal[revealX];
        const std::uint32_t alpha = source >> 24;
        pixels[i] = BlendKeepAlpha(pixels[i], source, (amounts[i] * (alpha + (alpha >> 7)) + 128) >> 8);
        if (++revealX == revealWidth)
            revealX = 0;
    }
}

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
    std::array<std::uint16_t, engine::TileSize> amounts;

    destination.ForEachTileInRect(region, [&](engine::TileView& view) {
        const engine::RectInt r = view.Rect();
        const int from = std::max(r.x, paint.x), to = std::min(r.xMax(), paint.xMax()) - 1;
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* out = view.Row(y);
            std::memcpy(out, reader.Row(r.x, y), static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
            int x0, x1;
            if (!coverage || from > to || y < paint.y || y >= paint.yMax() ||
                !std::visit([&](const auto& c) { return c.Span(y, x0, x1); }, *coverage))
                continue;
            x0 = std::max(x0, from);
            x1 = std::min(x1, to);
            if (x0 > x1)
                continue;
            std::visit([&](const auto& c) { c.Fill(y, x0, x1, amounts.data()); }, *coverage);
            std::uint32_t* pixels = out + (x0 - r.x);
            if (reveal)
                BlendReveal(pixels, amounts.data(), x1 - x0 + 1, reveal->Row(y), reveal->Width(),
                            RevealRows::Wrap(x0, reveal->Width()));
            else
                BlendColour(pixels, amounts.data(), x1 - x0 + 1, p.color);
        }
    });
}

} // namespace tintwell
