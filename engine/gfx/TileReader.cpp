/*
 * Finds the texture's kind once, in the constructor, then serves pixels by the route that suits
 * it: pointers into tiles or saved rows where they exist, copies for the rest.
 */
#include "engine/gfx/TileReader.h"

#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TileSnapshot.h"

#include <algorithm>
#include <cstring>

namespace engine {

TileReader::TileReader(const TextureBase& texture)
    : texture_(texture), tiled_(texture.As<RenderTexture>()), snapshot_(texture.As<TileSnapshot>()),
      image_(texture.As<Texture>()) {
    if (!tiled_ && !snapshot_)
        row_.resize(TileSize);
}

const std::uint32_t* TileReader::Row(int x, int y) const {
    if (tiled_)
        return tiled_->TileRow(x, y);
    if (snapshot_)
        return snapshot_->TileRow(x, y);
    // Copied rather than cast: an image's pixels are bytes, and a kernel reads words.
    const int count = std::min(TileSize - x % TileSize, Width() - x);
    // For x = 70 in a texture 100 wide, count is min(58, 30) = 30, so the copy stops at the row's
    // end.
    if (image_)
        std::memcpy(row_.data(), image_->Pixels().Row(y) + static_cast<std::size_t>(x) * Image::BytesPerPixel,
                    static_cast<std::size_t>(count) * Image::BytesPerPixel);
    else
        texture_.CopyRegion({x, y, count, 1}, reinterpret_cast<std::uint8_t*>(row_.data()),
                            row_.size() * sizeof(std::uint32_t));
    return row_.data();
}

std::uint32_t TileReader::At(int x, int y) const {
    // Clamping needs a texture with at least one pixel, as the upper bound must not fall below 0.
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    if (tiled_)
        return *tiled_->TileRow(x, y);
    if (snapshot_)
        return *snapshot_->TileRow(x, y);
    if (image_) {
        // Read into a local, so a pointer an earlier Row call returned stays valid.
        std::uint32_t pixel;
        std::memcpy(&pixel, image_->Pixels().Row(y) + static_cast<std::size_t>(x) * Image::BytesPerPixel,
                    sizeof pixel);
        return pixel;
    }
    return *Row(x, y);
}

} // namespace engine
