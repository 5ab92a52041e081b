/*
 * Holds an image given at once or decoded on first use. Pixels decodes under a mutex and publishes
 * the result through ready_, Release takes the texture back to undecoded, and the next Pixels call
 * decodes again. References from Pixels are to image_ itself, so they must not be read across a
 * Release.
 */
#include "engine/gfx/Texture.h"

#include "engine/core/Log.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace engine {

Texture::Texture(Image image)
    : TextureBase(KindOfTexture, image.Width(), image.Height()), image_(std::move(image)) {}

Texture::Texture(int width, int height, std::function<Image()> decode)
    : TextureBase(KindOfTexture, width, height), decode_(std::move(decode)), ready_(false) {}

const Image& Texture::Pixels() const {
    if (ready_.load(std::memory_order_acquire))
        return image_;
    std::lock_guard lock(decodeMutex_);
    // Another thread may have finished the decode while this one waited for the mutex.
    if (ready_.load(std::memory_order_relaxed))
        return image_;
    try {
        Image decoded = decode_();
        if (decoded.Width() != Width() || decoded.Height() != Height())
            throw std::runtime_error("decoded size differs from the declared one");
        image_ = std::move(decoded);
    } catch (const std::exception& e) {
        Log::Error("texture " + name + " could not be decoded: " + e.what());
        image_ = Image(Width(), Height());
    }
    // Set after a failed decode too, so the error is logged once and the decode is not retried
    // until a Release.
    ready_.store(true, std::memory_order_release);
    return image_;
}

void Texture::Release() {
    Image freed;
    Release(freed);
}

void Texture::Release(Image& freed) {
    if (!decode_)
        return;
    {
        std::lock_guard lock(decodeMutex_);
        if (!ready_.load(std::memory_order_relaxed))
            return;
        ready_.store(false, std::memory_order_release);
        freed = std::exchange(image_, Image());
    }
    // The backends lose their copies below, so the whole texture must be reported again.
    reported_ = false;
    ForgetBackendCopies();
}

std::vector<RectInt> Texture::TakeDirtyRegions() {
    if (reported_ || Width() == 0 || Height() == 0)
        return {};
    reported_ = true;
    return {{0, 0, Width(), Height()}};
}

void Texture::CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const {
    // Tested first, because Intersect gives all zeros for an empty region and {5, 5, 0, 0} would
    // then throw.
    if (region.Empty())
        return;
    if (RectInt::Intersect(region, {0, 0, Width(), Height()}) != region)
        throw std::out_of_range("texture region outside the texture");
    const std::size_t rowBytes = static_cast<std::size_t>(region.width) * Image::BytesPerPixel;
    for (int y = 0; y < region.height; ++y)
        std::memcpy(destination + static_cast<std::size_t>(y) * destinationStride,
                    Pixels().Row(region.y + y) + static_cast<std::size_t>(region.x) * Image::BytesPerPixel,
                    rowBytes);
}

} // namespace engine
