#include "data/AssetFolder.h"
#include "data/BrushesAssetLoader.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Sprite.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

// Every shipped brush dragged straight across a plain grey page through the engine's touch input, as
// a hand does it: slowly or fast, with a move every frame or samples far apart (a move each 50 ms).
// The page is one part of 1024 x 1024 sheet pixels at 128 a unit, on a 1280 x 800 screen showing
// 9.2 units of height (about 87 screen pixels a unit, the framing the app gives its pages).
struct StrokeCase {
    std::string brush;
    float pixelsPerSecond;
    int framesPerSample;
};

void PrintTo(const StrokeCase& c, std::ostream* out) {
    *out << c.brush << " at " << c.pixelsPerSecond << " px/s, a sample every " << c.framesPerSample << " frames";
}

class WholeStrokeTest : public PaintBoardFixture, public ::testing::WithParamInterface<StrokeCase> {
protected:
    static constexpr int Side = 1024, PixelsPerUnit = 128;
    static constexpr engine::Rgba8 Paper{128, 128, 128, 255};

    WholeStrokeTest() : assets(TINTWELL_ASSETS_DIR) {
        engine::Screen::Of(scene).SetSize(1280, 800);
        camera->orthographicSize = 4.6f;
        ColorsAssetsByPath colorSets;
        factory->availableBrushes = LoadBrushesAsset(assets, scene, templates, shaders, colorSets);
        plainSheet = std::make_shared<engine::Texture>(engine::Image(Side, Side, Paper));
        page = scene.CreateObject("Plain-Page", templates);
        engine::Object* part = scene.CreateObject("Region01", page);
        part->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::Create(plainSheet, {0, 0, Side, Side}, {0.5f, 0.5f}, PixelsPerUnit);
        Open();
    }

    // Down at `from`, moving at `speed` screen pixels a second with a sample every `framesPerSample`
    // frames (frames without a sample in between), up at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, float speed, int framesPerSample) {
        const engine::Vector2 a = ScreenOf(from), b = ScreenOf(to);
        const float seconds = engine::Vector2::Distance(a, b) / speed;
        Down(from);
        for (int frame = 1;; ++frame) {
            const float t = std::min(1.0f, frame * FrameSeconds / seconds);
            if (frame % framesPerSample == 0 || t == 1)
                touches.Enqueue({engine::RawPointerEvent::Kind::Move, 1, engine::Vector2::Lerp(a, b, t)});
            Frame();
            if (t == 1)
                break;
        }
        Up(to);
    }

    static bool PaintedPixel(engine::Rgba8 p) {
        return std::abs(p.r - Paper.r) + std::abs(p.g - Paper.g) + std::abs(p.b - Paper.b) >= 30;
    }
    // The share of painted pixels in the square of `half` pixels either side of (x, y).
    static float PaintedShare(const engine::Image& layer, int x, int y, int half) {
        int painted = 0, all = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++all)
                painted += PaintedPixel(layer.GetPixel(x + dx, y + dy)) ? 1 : 0;
        return static_cast<float>(painted) / static_cast<float>(all);
    }

    AssetFolder assets;
    std::shared_ptr<engine::Texture> plainSheet;
};

TEST_P(WholeStrokeTest, PaintsItsWholePathJoined) {
    const StrokeCase c = GetParam();
    BrushBase* brush = factory->SelectBrush(c.brush);
    brush->brushAsset->SetPrefferedColor(brush->brushAsset->GetAllColors().front());
    const engine::Vector2 from{-3, 0.5f}, to{3, 0.5f};
    Drag(from, to, c.pixelsPerSecond, c.framesPerSample);

    const engine::Image layer = Pixels(Layer());
    const int y = Side / 2 + static_cast<int>(0.5f * PixelsPerUnit);
    const int x0 = Side / 2 + static_cast<int>(from.x * PixelsPerUnit);
    const int x1 = Side / 2 + static_cast<int>(to.x * PixelsPerUnit);
    // Every stretch of the way, its ends included, carries paint: no gap between samples, no lost end.
    float least = 1;
    int leastAt = x0;
    for (int x = x0; x <= x1; x += 2)
        if (const float share = PaintedShare(layer, x, y, 6); share < least) {
            least = share;
            leastAt = x;
        }
    EXPECT_GE(least, 0.3f) << "least painted at layer x " << leastAt << " of " << x0 << ".." << x1;
}

std::vector<StrokeCase> AllCases() {
    std::ifstream catalogue(std::string(TINTWELL_ASSETS_DIR) + "/brushes/brushes.json");
    const nlohmann::json brushes = nlohmann::json::parse(catalogue);
    std::vector<StrokeCase> cases;
    for (const auto& descriptor : brushes.at("brushesDescriptors"))
        for (float speed : {300.0f, 1200.0f, 3000.0f})
            for (int framesPerSample : {1, 3})
                cases.push_back({descriptor.at("brushTemplate").at("name"), speed, framesPerSample});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedBrushes, WholeStrokeTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return info.param.brush + "At" +
                                    std::to_string(static_cast<int>(info.param.pixelsPerSecond)) +
                                    "EverySample" + std::to_string(info.param.framesPerSample) + "Frames";
                         });

} // namespace
} // namespace tintwell::test
