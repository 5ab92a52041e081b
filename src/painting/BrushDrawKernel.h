#pragma once

#include "engine/gfx/ShaderKernel.h"
#include "painting/BrushCoverage.h"
#include "painting/BrushDrawParams.h"
#include "painting/RevealTexture.h"
#include "painting/StampMask.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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
    bool PerPixel() const override { return true; }
    // Has the masks of a stamp of `brush` at `diameter` layer pixels made on `workers`, for a stroke
    // whose first stamp is turned by `degrees` and each next by `degreesPerStamp` more, as the stroke's
    // passes will ask for them.
    void PrepareStamps(const engine::TextureBase& brush, float diameter, float degrees, float degreesPerStamp,
                       engine::WorkerPool& workers) const;
    // Whether the mask such a stamp turned by `degrees` reads is made already.
    bool StampReady(const engine::TextureBase& brush, float diameter, float degrees) const;

private:
    using Coverage = std::variant<StampCoverage, TransformedStampCoverage, SegmentCoverage>;
    // What one pass draws: the material's parameters, the coverage they make (none when nothing
    // is drawn) and the pixels it paints, within the part's rectangle.
    struct Pass {
        BrushDrawParams params;
        std::optional<Coverage> coverage; // a stamp's reads its mask where masks_ keeps it
        engine::RectInt paint;
    };
    // Where the latest pass was made: for a material at a revision and layer size, and the region it
    // changes.
    struct MadeFor {
        const engine::Material* material = nullptr;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
        engine::RectInt region;
    };
    // Remakes pass_ in place, sparing a stamp the moves and the freeing of a new one.
    void MakePass(const engine::Material& material, int width, int height) const;
    const Pass& PassForRun(const engine::Material& material, int width, int height,
                           engine::RectInt region) const;

    // The brush is resampled once per size, not at every stamp; kernels run on the main thread only,
    // and so does PrepareStamps.
    mutable StampMaskCache masks_;
    mutable RevealOpacity revealOpacity_;
    // Each row's painted pixels, kept between passes to spare allocations.
    mutable std::vector<PixelSpan> spans_;
    // What the latest ChangedRegion made, for the Run that follows it (reading the material and
    // setting up the coverage cost more than a small stamp's pixels).
    mutable Pass pass_;
    mutable std::optional<MadeFor> madeFor_;
};

} // namespace tintwell
