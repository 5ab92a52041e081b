#pragma once

#include "engine/gfx/TextureBase.h"

namespace engine {

class Material;
class RenderTexture;

// The CPU code of a shader pass. A kernel computes output pixels from the main texture and the
// material's properties; wherever it makes no change, its output equals the source pixel.
class ShaderKernel {
public:
    virtual ~ShaderKernel() = default;

    // The pixels this pass may change for the material's current properties, on a layer of the
    // given size; outside it the output equals the source. A whole-layer pass returns the full rect.
    virtual RectInt ChangedRegion(const Material& material, int width, int height) const = 0;
    // Writes the new content of `region` (inside the destination, any part of the layer) into
    // `destination`, reading old pixels, anywhere on the layer, only from `source` and through a
    // TileReader: the source has the destination's size but may be any kind of texture, and it is
    // the destination itself only for a per-pixel kernel in an in-place pass. Runs on the main
    // thread; must not touch pixels outside `region`.
    virtual void Run(const Material& material, const TextureBase& source, RenderTexture& destination,
                     RectInt region) const = 0;
    // True when each output pixel depends on the source only through the source pixel at the same
    // place, read no earlier than the destination's tile was handed out for writing: an in-place pass
    // then needs no snapshot of the old pixels.
    virtual bool PerPixel() const { return false; }
};

} // namespace engine
