#pragma once

#include "engine/gfx/ShaderKernel.h"
#include "painting/StampMask.h"

#include <string_view>

namespace tintwell {

// The pass of the brushes' draw shader, "Tintwell/BrushDraw". It stamps "_Brush" at "_CurrentPoint",
// or with "_Should_Connect_Points" paints a round line from "_PreviousPoint" to "_CurrentPoint", in
// "_Color" or, with "_Should_Reveal_Texture", in the "_Reveal_Texture" repeated over the layer at
// its own pixel size; "_Strength" scales the paint. Only the part's rectangle changes, and every
// pixel keeps its alpha (the part's shape). Units are in BrushDrawParams.
class BrushDrawKernel final : public engine::ShaderKernel {
public:
    static constexpr std::string_view ShaderName = "Tintwell/BrushDraw";

    engine::RectInt ChangedRegion(const engine::Material& material, int width, int height) const override;
    void Run(const engine::Material& material, const engine::TextureBase& source,
             engine::RenderTexture& destination, engine::RectInt region) const override;

private:
    // The brush is resampled once per size, not at every stamp; kernels run on the main thread only.
    mutable StampMaskCache masks_;
};

} // namespace tintwell
