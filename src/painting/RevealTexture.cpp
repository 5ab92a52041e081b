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
    if (const auto* image = texture.As<engine::Texture>())
        opaque_ = image->Pixels().IsOpaque();
    return opaque_;
}

} // namespace tintwell
