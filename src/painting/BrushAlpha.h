#pragma once

#include "engine/gfx/TextureBase.h"

#include <cstdint>
#include <vector>

namespace tintwell {

// A brush texture's alpha as floats, read once for all the masks made of it, with two rings of
// zeros around it: a bilinear read whose texel pair lies off the brush reads zeros once its
// column and row are held to -Pad..Width() (Height()). It also counts the non-zero texels of any
// rectangle, so that a mask skips at once the cells whose samples meet none. Immutable once made,
// so masks may be made of it on any thread.
class BrushAlpha {
public:
    explicit BrushAlpha(const engine::TextureBase& brush);

    static constexpr int Pad = 2;

    std::uint64_t TextureId() const { return textureId_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return width_ + 2 * Pad; }
    // Texel (0, 0); texels from -Pad to Width() - 1 + Pad (Height()) may be read around it.
    const float* Origin() const { return alpha_.data() + Pad * Stride() + Pad; }
    // True when every texel of columns x0..x1 and rows y0..y1 that lies on the brush is transparent.
    bool ClearIn(int x0, int y0, int x1, int y1) const;

private:
    std::uint64_t textureId_;
    int width_, height_;
    std::vector<float> alpha_;
    // Non-zero texels below and left of each corner: (width + 1) × (height + 1) of them.
    std::vector<std::uint32_t> nonZero_;
};

} // namespace tintwell
