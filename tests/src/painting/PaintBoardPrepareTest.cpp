#include "engine/core/Scheduler.h"
#include "engine/core/WorkerPool.h"
#include "painting/BrushDrawKernel.h"
#include "painting/BrushDrawProperties.h"
#include "tests/src/painting/BrushTextures.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <string>

namespace tintwell::test {
namespace {

constexpr float TurnStep = 360.0f / StampMaskCache::AngleSteps;

class PaintBoardPrepareTest : public PaintBoardFixture {
protected:
    const BrushDrawKernel& Kernel() const {
        return *dynamic_cast<const BrushDrawKernel*>(shaders.Find(BrushDrawKernel::ShaderName)->Kernel());
    }
    // A frame for the board to see the page and brush, and the workers' masks all made.
    void SettleAndDrain() {
        Frame();
        scene.GetScheduler().Workers().Drain();
    }
    // The stamp's diameter in layer pixels as the stroke that just began gave it to the kernel.
    float StrokeDiameter(const std::string& name) const {
        const auto* brush = dynamic_cast<const ShaderBasedBrush*>(factory->SelectBrush(name));
        return brush->drawMaterial->GetFloat(BrushDrawProperties::Size) *
               static_cast<float>(Layer().Height());
    }
    int TurnsReady(const PaintBrushAsset& asset, float diameter) const {
        int ready = 0;
        for (int step = 0; step < StampMaskCache::AngleSteps; ++step)
            ready += Kernel().StampReady(*asset.brushTexture, diameter, static_cast<float>(step) * TurnStep);
        return ready;
    }
};

// The masks a turning stamp needs are made on the workers once the page is open and the brush
// chosen, at the very size the first stroke gives the kernel: every turn is ready when it begins,
// where the stroke itself has laid one stamp.
TEST_F(PaintBoardPrepareTest, ATurningStampFindsEveryTurnMadeAtItsFirstStroke) {
    auto crayon = AddBrush("Crayon", false);
    crayon->shouldRotateBrushAtDraw = true;
    crayon->rotationAmount = 37;
    Open();
    Select("Crayon");
    SettleAndDrain();
    Down({-0.2f, -0.2f});
    EXPECT_EQ(TurnsReady(*crayon, StrokeDiameter("Crayon")), StampMaskCache::AngleSteps);
    Up({-0.2f, -0.2f});
}

// A brush chosen on an open page is prepared before it strokes, and one that does not turn only at
// its one turn. The fixture's brushes are 8 layer pixels across.
TEST_F(PaintBoardPrepareTest, ABrushChosenLaterIsPreparedAtItsOwnTurn) {
    AddBrush("Marker", true);
    auto paint = AddBrush("Paint", false);
    paint->brushTexture = SoftDiscBrush();
    Open();
    Select("Marker");
    SettleAndDrain();
    EXPECT_FALSE(Kernel().StampReady(*paint->brushTexture, 8, 0));
    Select("Paint");
    SettleAndDrain();
    EXPECT_TRUE(Kernel().StampReady(*paint->brushTexture, 8, 0));
    EXPECT_EQ(TurnsReady(*paint, 8), 1);
    Down({0.1f, 0.1f});
    EXPECT_NEAR(StrokeDiameter("Paint"), 8, 0.01f);
    Up({0.1f, 0.1f});
}

} // namespace
} // namespace tintwell::test
