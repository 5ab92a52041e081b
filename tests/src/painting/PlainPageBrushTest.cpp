#include "data/AssetFolder.h"
#include "data/BrushesAssetLoader.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Sprite.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

// The shipped brushes on a plain grey page of one part, driven through the engine's touch input, on a
// 1280 x 800 screen showing 9.2 units of height (about 87 screen pixels a unit, the framing the app
// gives its pages, which are all about 8 units across).
class PlainPageTest : public PaintBoardFixture {
protected:
    static constexpr int SheetSide = 1024;
    static constexpr engine::Rgba8 Paper{128, 128, 128, 255};
    static constexpr float ScreenPixelsPerUnit = 800 / 9.2f;

    PlainPageTest() : assets(TINTWELL_ASSETS_DIR) {
        engine::Screen::Of(scene).SetSize(1280, 800);
        camera->orthographicSize = 4.6f;
        ColorsAssetsByPath colorSets;
        factory->availableBrushes = LoadBrushesAsset(assets, shaders, colorSets);
        BrushFactory::MakeBrushTemplates(*factory->availableBrushes, scene, templates);
    }

    // A square part of `side` sheet pixels at `pixelsPerUnit`, centred on the world's origin.
    void OpenPlainPage(int side, int pixelsPerUnit, engine::Rgba8 paper = Paper) {
        plainSheet = std::make_shared<engine::Texture>(engine::Image(SheetSide, SheetSide, paper));
        page = scene.CreateObject("Plain-Page", templates);
        engine::Object* part = scene.CreateObject("Region01", page);
        part->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(
            plainSheet, {0, 0, side, side}, {0.5f, 0.5f}, static_cast<float>(pixelsPerUnit));
        Open();
    }
    BrushBase& SelectShipped(const std::string& name) {
        BrushBase* brush = factory->SelectBrush(name);
        brush->brushAsset->SetPrefferedColor(brush->brushAsset->GetAllColors().front());
        return *brush;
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

    AssetFolder assets;
    std::shared_ptr<engine::Texture> plainSheet;
};

// Every shipped brush dragged straight across the page as a hand does it: slowly or fast, with a move
// every frame or samples far apart (a move each 50 ms); each drag is undone before the next.
struct DragCase {
    float pixelsPerSecond;
    int framesPerSample;
};

class WholeStrokeTest : public PlainPageTest, public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr int PixelsPerUnit = 128;

    WholeStrokeTest() { OpenPlainPage(SheetSide, PixelsPerUnit); }

    // The share of painted pixels in the square of `half` pixels either side of (x, y).
    static float PaintedShare(const engine::Image& layer, int x, int y, int half) {
        int painted = 0, all = 0;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx, ++all)
                painted += PaintedPixel(layer.GetPixel(x + dx, y + dy)) ? 1 : 0;
        return static_cast<float>(painted) / static_cast<float>(all);
    }
};

TEST_P(WholeStrokeTest, PaintsItsWholePathJoined) {
    SelectShipped(GetParam());
    const engine::Vector2 from{-3, 0.5f}, to{3, 0.5f};
    const int y = SheetSide / 2 + static_cast<int>(0.5f * PixelsPerUnit);
    const int x0 = SheetSide / 2 + static_cast<int>(from.x * PixelsPerUnit);
    const int x1 = SheetSide / 2 + static_cast<int>(to.x * PixelsPerUnit);
    for (const DragCase c : {DragCase{300, 1}, DragCase{300, 3}, DragCase{1200, 1}, DragCase{1200, 3},
                             DragCase{3000, 1}, DragCase{3000, 3}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.pixelsPerSecond)) + " px/s, a sample every " +
                     std::to_string(c.framesPerSample) + " frames");
        Drag(from, to, c.pixelsPerSecond, c.framesPerSample);
        const engine::Image layer = Pixels(Layer());
        // Every stretch of the way, its ends included, carries paint: no gap between samples, no lost end.
        float least = 1;
        int leastAt = x0;
        for (int x = x0; x <= x1; x += 2)
            if (const float share = PaintedShare(layer, x, y, 6); share < least) {
                least = share;
                leastAt = x;
            }
        EXPECT_GE(least, 0.3f) << "least painted at layer x " << leastAt << " of " << x0 << ".." << x1;
        paint->Undo();
        ASSERT_EQ(Pixels(Layer()), plainSheet->Pixels()) << "the next drag starts on a plain page";
    }
}

std::vector<std::string> ShippedBrushNames() {
    std::ifstream catalogue(std::string(TINTWELL_ASSETS_DIR) + "/brushes/brushes.json");
    const nlohmann::json brushes = nlohmann::json::parse(catalogue);
    std::vector<std::string> names;
    for (const auto& descriptor : brushes.at("brushesDescriptors"))
        names.push_back(descriptor.at("brushTemplate").at("name"));
    return names;
}

INSTANTIATE_TEST_SUITE_P(ShippedBrushes, WholeStrokeTest, ::testing::ValuesIn(ShippedBrushNames()),
                         [](const auto& info) { return info.param; });

// The first stroke of every crayon colour reads as that colour on white paper, slow or fast: the core
// of the stroke is most of the way from the paper to the colour.
class CrayonColourTest : public PlainPageTest, public ::testing::WithParamInterface<float> {};

TEST_P(CrayonColourTest, TheFirstStrokeReadsAsItsColour) {
    constexpr engine::Rgba8 White{255, 255, 255, 255};
    OpenPlainPage(SheetSide, 128, White);
    BrushBase& crayon = SelectShipped("Crayon");
    const float halfWidth = crayon.brushAsset->size * 800 / ScreenPixelsPerUnit * 128 / 2;
    const float y = 0.5f;
    for (const auto& colour : crayon.brushAsset->GetAllColors()) {
        const engine::Color c = colour->color;
        const float want[3] = {c.r * 255 - 255, c.g * 255 - 255, c.b * 255 - 255};
        const float wanted = want[0] * want[0] + want[1] * want[1] + want[2] * want[2];
        if (wanted < 1) // white on white
            continue;
        crayon.brushAsset->SetPrefferedColor(colour);
        Drag({-2, y}, {2, y}, GetParam(), 1);
        // The mean over the middle half of the stroke's width, away from its ends.
        const engine::Image layer = Pixels(Layer());
        const int row = SheetSide / 2 + static_cast<int>(y * 128);
        double along = 0;
        int count = 0;
        for (int dy = -static_cast<int>(halfWidth / 2); dy <= static_cast<int>(halfWidth / 2); ++dy)
            for (int x = SheetSide / 2 - 192; x <= SheetSide / 2 + 192; ++x, ++count) {
                const engine::Rgba8 p = layer.GetPixel(x, row + dy);
                along += ((p.r - 255) * want[0] + (p.g - 255) * want[1] + (p.b - 255) * want[2]) / wanted;
            }
        EXPECT_GE(along / count, 0.8) << "colour " << c.r << ", " << c.g << ", " << c.b;
        paint->Undo();
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CrayonColourTest, ::testing::Values(500.0f, 2000.0f), [](const auto& info) {
    return "At" + std::to_string(static_cast<int>(info.param));
});

// Pages give a world unit different numbers of sheet pixels; framed alike, a brush is as large on
// the screen on each of them: its size's share of the screen's shorter side.
struct PageCase {
    const char* name;
    int side;
    int pixelsPerUnit;
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class BrushScreenSizeTest : public PlainPageTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(BrushScreenSizeTest, IsTheSameOnEveryPage) {
    OpenPlainPage(GetParam().side, GetParam().pixelsPerUnit);
    BrushBase& marker = SelectShipped("Marker");
    Down({0, 0});
    Up({0, 0});
    const engine::Image layer = Pixels(Layer());
    const int row = GetParam().side / 2;
    int across = 0;
    for (int x = 0; x < GetParam().side; ++x)
        across += PaintedPixel(layer.GetPixel(x, row)) ? 1 : 0;
    const float onScreen =
        static_cast<float>(across) / static_cast<float>(GetParam().pixelsPerUnit) * ScreenPixelsPerUnit;
    EXPECT_NEAR(onScreen, marker.brushAsset->size * 800, 2.5f) << across << " sheet pixels across";
}

INSTANTIATE_TEST_SUITE_P(Pages, BrushScreenSizeTest,
                         ::testing::Values(PageCase{"at128PixelsAUnit", 1024, 128},
                                           PageCase{"at100PixelsAUnit", 800, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell::test
