#pragma once

#include "engine/gfx/TextureBase.h"
#include "engine/io/Image.h"

namespace engine {

// Immutable pixels (a decoded sprite sheet, a brush stamp), shared as std::shared_ptr<Texture>.
class Texture final : public TextureBase {
public:
    explicit Texture(Image image);

    const Image& Pixels() const { return image_; }

    // The whole texture the first time, nothing afterwards: the pixels never change.
    std::vector<RectInt> TakeDirtyRegions() override;
    void CopyRegion(RectInt region, std::uint8_t* destination, std::size_t destinationStride) const override;

private:
    Image image_;
    bool reported_ = false;
};

} // namespace engine
