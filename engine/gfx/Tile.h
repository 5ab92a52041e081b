#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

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

} // namespace engine
