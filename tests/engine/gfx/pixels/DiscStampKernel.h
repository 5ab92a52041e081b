#pragma once

#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/ShaderKernel.h"
#include "engine/gfx/TileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine::test {

// Blends a flat-coloured disc over the source: "_Center" (pixels, x and y), "_Radius" (pixels) and
// "_Color" (0..1; its alpha is the blend weight, and alpha moves towards opaque). Rows are clipped to the
// disc's span, the way the brush kernels work, so a whole-layer pass is mostly row copies.
class DiscStampKernel final : public ShaderKernel {
public:
    static constexpr std::string_view CenterProperty = "_Center";
    static constexpr std::string_view RadiusProperty = "_Radius";
    static constexpr std::string_view ColorProperty = "_Color";

    RectInt ChangedRegion(const Material& material, int, int) const override {
        const Vector4 centre = material.GetVector(CenterProperty);
        const float radius = material.GetFloat(RadiusProperty);
        const int x0 = static_cast<int>(std::floor(centre.x - radius)) - 1;
        const int y0 = static_cast<int>(std::floor(centre.y - radius)) - 1;
        const int x1 = static_cast<int>(std::ceil(centre.x + radius)) + 1;
        const int y1 = static_cast<int>(std::ceil(centre.y + radius)) + 1;
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void Run(const Material& material, const TextureBase& source, RenderTexture& destination,
             RectInt region) const override {
        const Vector4 centre = material.GetVector(CenterProperty);
        const float radius = material.GetFloat(RadiusProperty);
        const Vector4 colour = material.GetVector(ColorProperty);
        const std::uint32_t weight = ToByte(colour.w);
        const std::uint32_t paint =
            ToByte(colour.x) | ToByte(colour.y) << 8 | ToByte(colour.z) << 16 | 0xFF000000u;
        const TileReader in(source);
        destination.ForEachTileInRect(region, [&](TileView& tile) {
            const RectInt part = tile.Rect();
            for (int y = part.y; y < part.yMax(); ++y) {
                const std::uint32_t* from = in.Row(part.x, y);
                std::uint32_t* to = tile.Row(y);
                std::memcpy(to, from, static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
                const float dy = static_cast<float>(y) + 0.5f - centre.y;
                const float reach = radius * radius - dy * dy;
                if (reach < 0)
                    continue;
                const float half = std::sqrt(reach);
                const int start = std::max(part.x, static_cast<int>(std::ceil(centre.x - 0.5f - half)));
                const int end =
                    std::min(part.xMax(), static_cast<int>(std::floor(centre.x - 0.5f + half)) + 1);
                for (int x = start - part.x; x < end - part.x; ++x)
                    to[x] = Blend(to[x], paint, weight);
            }
        });
    }

private:
    static std::uint32_t ToByte(float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    // Moves every channel of `pixel` towards `paint` by weight / 255, two channels per word at once.
    static std::uint32_t Blend(std::uint32_t pixel, std::uint32_t paint, std::uint32_t weight) {
        constexpr std::uint32_t Lanes = 0x00FF00FF;
        auto mix = [weight](std::uint32_t from, std::uint32_t to) {
            std::uint32_t t = from * (255 - weight) + to * weight + 0x00800080;
            return ((t + (t >> 8 & Lanes)) >> 8) & Lanes;
        };
        return mix(pixel & Lanes, paint & Lanes) | mix(pixel >> 8 & Lanes, paint >> 8 & Lanes) << 8;
    }
};

} // namespace engine::test
