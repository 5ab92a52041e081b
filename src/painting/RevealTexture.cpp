#include "painting/RevealTexture.h"

namespace tintwell {

namespace {

// Positions are inside the layer, so never negative; a side that is a power of two needs no division.
int Wrap(int v, int n) {
    return (n & (n - 1)) == 0 ? v & (n - 1) : v % n;
}

} // namespace

RevealRows::RevealRows(const engine::TextureBase& texture, int cornerX, int cornerY)
    : texture_(texture), cornerX_(cornerX), cornerY_(cornerY), width_(texture.Width()),
      height_(texture.Height()), columnAtCorner_(Wrap(cornerX, width_)),
      rowAtCorner_(Wrap(cornerY, height_)) {
    if (const auto* image = texture.As<engine::Texture>())
        pixels_ = reinterpret_cast<const std::uint32_t*>(image->Pixels().Data());
    else
        row_.resize(static_cast<std::size_t>(width_));
}

bool RevealOpacity::IsOpaque(const engine::TextureBase& texture) {
    if (texture.Id() == textureId_)
        return opaque_;
    textureId_ = texture.Id();
    opaque_ = false;
    if (const auto* image = texture.As<engine::Texture>()) {
        const engine::Image& pixels = image->Pixels();
        bool opaque = true;
        for (int y = 0; y < pixels.Height() && opaque; ++y) {
            const std::uint8_t* row = pixels.Row(y);
            std::uint8_t all = 0xFF;
            for (int x = 0; x < pixels.Width(); ++x)
                all &= row[x * 4 + 3];
            opaque = all == 0xFF;
        }
        opaque_ = opaque;
    }
    return opaque_;
}

} // namespace tintwell
