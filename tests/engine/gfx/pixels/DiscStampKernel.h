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
// disc's span, as a paint kernel should be, so a whole-layer pass is mostly row copies. Built per
// pixel, it says so, and an in-place pass runs it on the layer itself.
class DiscStampKernel final : public ShaderKernel {
public:
    explicit DiscStampKernel(bool perPixel = false) : perPixel_(perPixel) {}
    bool PerPixel() const override { return perPixel_; }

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
                if (to != from)
                    std::memcpy(to, from, static_cast<std::size_t>(part.width) * sizeof(std::uint32_t));
                const float dy = static_cast<float>(y) + 0.5f - centre.y;
                const float reach = radius * radius - dy * dy;
                if (reach < 0)
                    continue;
                const float half = std::sqrt(reach);
                const int start = std::max(part.x, static_cast<int>(std::ceil(centre.x - 0.5f - half)));
                const int end =
                    std::min(part.xMax(), static_cast<int>(std::floor(centre.x - 0.5f + half)) + 1);
                if (start < end)
                    BlendSpan(to + (start - part.x), end - start, paint, weight);
            }
        });
    }

private:
    bool perPixel_;

    static std::uint32_t ToByte(float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
    using Words16 = std::uint16_t __attribute__((vector_size(32)));

    // Moves every channel of `count` pixels towards `paint` by weight / 255, rounded: four pixels a
    // step in 16-bit lanes, the rest one channel at a time with the same arithmetic.
    static void BlendSpan(std::uint32_t* pixels, int count, std::uint32_t paint, std::uint32_t weight) {
        Words16 paintPart, keep;
        for (int k = 0; k < 16; ++k) {
            paintPart[k] = static_cast<std::uint16_t>((paint >> (8 * (k & 3)) & 0xFF) * weight + 128);
            keep[k] = static_cast<std::uint16_t>(255 - weight);
        }
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            Bytes16 in;
            std::memcpy(&in, pixels + x, sizeof in);
            Words16 t = __builtin_convertvector(in, Words16) * keep + paintPart;
            t = (t + (t >> 8)) >> 8;
            const Bytes16 out = __builtin_convertvector(t, Bytes16);
            std::memcpy(pixels + x, &out, sizeof out);
        }
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
        for (int i = x * 4; i < count * 4; ++i) {
            const std::uint32_t t = bytes[i] * keep[0] + paintPart[i & 3];
            bytes[i] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
};

} // namespace engine::test
