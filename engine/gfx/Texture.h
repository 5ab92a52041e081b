#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace engine {

// Immutable pixels (a decoded sprite sheet, a brush stamp), shared as std::shared_ptr<Texture>.
class Texture final : public TextureBase {
public:
    explicit Texture(Image image);
    // Pixels made on first use: sprite sheets cost their memory only once something shows them.
    // A decode that fails logs the error and leaves the texture transparent.
    Texture(int width, int height, std::function<Image()> decode);

    const Image& Pixels() const;
    bool IsDecoded() const { return ready_.load(std::memory_order_acquire); }

    // The whole texture the first time, nothing afterwards: the pixels never change.
    std::vector<RectInt> TakeDirtyRegions() override;
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    mutable Image image_;
    std::function<Image()> decode_;
    mutable std::once_flag decodeOnce_;
    mutable std::atomic<bool> ready_{true};
    bool reported_ = false;
};

} // namespace engine
