#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

// Render textures keep their pixels in square tiles of this side, so that copies share the tiles
// nobody wrote and the backend uploads only the tiles a pass touched.
constexpr int TileSize = 64;
constexpr int TilePixelCount = TileSize * TileSize;

// A pixel as it lies in memory (r, g, b, a bytes), read as one 32-bit word: r is the low byte.
static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian CPU");

constexpr std::uint32_t PackRgba(Rgba8 c) {
    return std::uint32_t{c.r} | std::uint32_t{c.g} << 8 | std::uint32_t{c.b} << 16 | std::uint32_t{c.a} << 24;
}

constexpr Rgba8 UnpackRgba(std::uint32_t p) {
    return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 24)};
}

// The pixels of one tile, rows bottom-up like Image: row y of the tile starts at y * TileSize.
struct TilePixels {
    std::array<std::uint32_t, TilePixelCount> pixels;
};

// What a tile that holds no memory reads as.
inline const TilePixels& ZeroTile() {
    static const TilePixels zero{};
    return zero;
}

// Copies `region` as RGBA8 rows, bottom first, out of a tiled texture whose rows tileRow(x, y)
// gives as RenderTexture::TileRow does.
template <typename TileRow>
void CopyTiledRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride,
                     TileRow&& tileRow) {
    for (int y = region.y; y < region.yMax(); ++y) {
        std::uint8_t* out = destination + static_cast<std::size_t>(y - region.y) * destinationStride;
        for (int x = region.x; x < region.xMax();) {
            const int count = std::min(TileSize - x % TileSize, region.xMax() - x);
            std::memcpy(out + static_cast<std::size_t>(x - region.x) * sizeof(std::uint32_t), tileRow(x, y),
                        static_cast<std::size_t>(count) * sizeof(std::uint32_t));
            x += count;
        }
    }
}

} // namespace engine
