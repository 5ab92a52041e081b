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
    static constexpr TextureKind KindOfTexture = TextureKind::Image;
    explicit Texture(Image image);
    // Pixels made on first use: sprite sheets cost their memory only once something shows them.
    // A decode that fails logs the error and leaves the texture transparent.
    Texture(int width, int height, std::function<Image()> decode);

    // Main thread, or a worker while the main thread does not release it.
    const Image& Pixels() const;
    bool IsDecoded() const { return ready_.load(std::memory_order_acquire); }
    // A texture made on first use drops its pixels and the backends' copies, and is made again when
    // next used: a page's sheet costs memory only while its page is open. Others keep their pixels.
    void Release();
    // As Release, but the pixels are moved into `freed` rather than freed here: a whole sheet takes
    // a few milliseconds to give back, which a worker can spend instead of a frame.
    void Release(Image& freed);

    // The whole texture the first time, nothing afterwards: the pixels never change.
    std::vector<RectInt> TakeDirtyRegions() override;
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    mutable Image image_;
    std::function<Image()> decode_;
    mutable std::mutex decodeMutex_;
    mutable std::atomic<bool> ready_{true};
    bool reported_ = false;
};

} // namespace engine
