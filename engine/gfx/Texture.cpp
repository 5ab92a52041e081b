#include "engine/gfx/Texture.h"

#include <cstring>
#include <stdexcept>

namespace engine {

Texture::Texture(Image image) : TextureBase(image.Width(), image.Height()), image_(std::move(image)) {}

std::vector<RectInt> Texture::TakeDirtyRegions() {
    if (reported_ || image_.IsEmpty())
        return {};
    reported_ = true;
    return {{0, 0, Width(), Height()}};
}

void Texture::CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const {
    if (region.Empty())
        return;
    if (RectInt::Intersect(region, {0, 0, Width(), Height()}) != region)
        throw std::out_of_range("texture region outside the texture");
    const std::size_t rowBytes = static_cast<std::size_t>(region.width) * Image::BytesPerPixel;
    for (int y = 0; y < region.height; ++y)
        std::memcpy(destination + static_cast<std::size_t>(y) * destinationStride,
                    image_.Row(region.y + y) + static_cast<std::size_t>(region.x) * Image::BytesPerPixel,
                    rowBytes);
}

} // namespace engine
