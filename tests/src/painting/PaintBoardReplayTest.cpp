#include "data/AssetFolder.h"
#include "data/BrushesAssetLoader.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Sprite.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <string>
#include <vector>

namespace tintwell::test {
namespace {

// The shipped brushes on a plain page of one part, 8 units across, framed as the app frames its pages.
class PaintBoardReplayTest : public PaintBoardFixture {
protected:
    static constexpr int Side = 256;

    PaintBoardReplayTest() : assets(TINTWELL_ASSETS_DIR) {
        engine::Screen::Of(scene).SetSize(1280, 800);
        camera->orthographicSize = 4.6f;
        ColorsAssetsByPath colorSets;
        factory->availableBrushes = LoadBrushesAsset(assets, shaders, colorSets);
        BrushFactory::MakeBrushTemplates(*factory->availableBrushes, scene, templates);
        auto sheet = std::make_shared<engine::Texture>(engine::Image(Side, Side, {128, 128, 128, 255}));
        page = scene.CreateObject("Plain-Page", templates);
        scene.CreateObject("Region01", page)->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::Create(sheet, {0, 0, Side, Side}, {0.5f, 0.5f}, Side / 8.0f);
        Open();
        for (const auto& descriptor : factory->availableBrushes->brushesDescriptors)
            brushNames.push_back(descriptor->brushTemplate->GetObject().Name());
    }
    // The brush with its colour entry `colour` (wrapping round its set).
    BrushBase& SelectShipped(const std::string& name, std::size_t colour) {
        BrushBase* brush = factory->SelectBrush(name);
        const auto& colours = brush->brushAsset->GetAllColors();
        brush->brushAsset->SetPrefferedColor(colours.at(colour % colours.size()));
        return *brush;
    }
    // Runs the replay to its end; the replay's layer right after the last command was applied.
    engine::Image ReplayToTheEnd(engine::Task<void>& replay) {
        const int commands = static_cast<int>(recorder->RecordedCommands().CapturedCommands().size());
        engine::Image end;
        recorder->applyCommand = [&, apply = recorder->applyCommand](Command& command) {
            apply(command);
            if (recorder->Counter() == commands)
                end = Pixels(*paint->ReplayRenderTexture());
        };
        RunUntilDone(replay);
        return end;
    }
    engine::TextureBase* Shown() const {
        return paint->spriteMaterial->GetTexture(engine::SpriteRenderer::RenderTextureProperty).get();
    }

    AssetFolder assets;
    std::vector<std::string> brushNames;
};

TEST_F(PaintBoardReplayTest, AReplayOfEveryShippedBrushEndsOnThePaintingPixelForPixel) {
    ASSERT_GE(brushNames.size(), 2u);
    // Each brush twice with an undone stroke between, in two colours, over and across the others,
    // and then a tap on clean paper: a single stamp shows what the stroke took over from the earlier
    // ones (the stamp's rotation), which overlapping stamps hide.
    float y = -3.5f;
    for (std::size_t i = 0; i < brushNames.size(); ++i, y += 0.9f) {
        SelectShipped(brushNames[i], i);
        Stroke({-3.5f, y}, {1.5f, -y}, 6);
        Stroke({1.5f, y}, {-3.5f, y + 0.2f}, 5);
        paint->Undo();
        SelectShipped(brushNames[i], i + 1);
        Stroke({-3, y + 0.3f}, {1.5f, y + 0.1f}, 4);
        Down({3, y});
        Up({3, y});
    }
    const engine::Image painting = Pixels(Layer());
    BrushBase& chosen = SelectShipped(brushNames.front(), 0);
    const auto chosenColour = chosen.brushAsset->PrefferedStrokeColor();
    ASSERT_TRUE(paint->HasReplay());

    engine::Task<void> replay = paint->ReplayAsync();
    ASSERT_TRUE(paint->IsReplaying());
    EXPECT_EQ(Shown(), paint->ReplayRenderTexture()) << "played on a layer of its own";
    EXPECT_EQ(ReplayToTheEnd(replay), painting);

    EXPECT_FALSE(paint->IsReplaying());
    EXPECT_EQ(Shown(), &Layer()) << "the painting shows again";
    EXPECT_EQ(Pixels(Layer()), painting) << "and was not touched";
    EXPECT_EQ(factory->SelectedBrush(), &chosen) << "the child's brush is selected again";
    EXPECT_EQ(chosen.brushAsset->PrefferedStrokeColor(), chosenColour) << "with the child's colour";
    // Each brush's last replayed stroke began from what its recorded one took over.
    for (const std::string& name : brushNames) {
        const StrokeCommand* recorded = nullptr;
        for (const auto& command : recorder->RecordedCommands().CapturedCommands())
            if (const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get());
                stroke && stroke->BrushName() == name)
                recorded = stroke;
        ASSERT_NE(recorded, nullptr) << name;
        const auto& replayed = factory->SelectBrush(name)->CurrentStrokeCommand();
        ASSERT_NE(replayed.get(), recorded) << name;
        EXPECT_EQ(replayed->StartingBrushState(), recorded->StartingBrushState()) << name;
    }
}

TEST_F(PaintBoardReplayTest, ATapStopsTheReplayAndShowsThePaintingAsItIsWithoutPainting) {
    SelectShipped(brushNames.front(), 0);
    for (int i = 0; i < 3; ++i)
        Stroke({-3, -2.0f + i}, {3, -2.0f + i}, 12);
    const engine::Image painting = Pixels(Layer());
    engine::Task<void> replay = paint->ReplayAsync();
    Frame();
    ASSERT_TRUE(paint->IsReplaying());
    Down({0, 3});
    EXPECT_FALSE(paint->IsReplaying());
    EXPECT_EQ(Shown(), &Layer());
    Move({1, 3});
    Up({1, 3});
    EXPECT_EQ(Pixels(Layer()), painting) << "the stopping tap paints nothing";
    RunUntilDone(replay);
    EXPECT_FALSE(recorder->IsReplaying());
}

TEST_F(PaintBoardReplayTest, NoReplayIsOfferedOnAnUnpaintedPage) {
    EXPECT_FALSE(paint->HasReplay());
    engine::Task<void> replay = paint->ReplayAsync();
    EXPECT_TRUE(replay.IsDone());
    EXPECT_FALSE(paint->IsReplaying());
}

} // namespace
} // namespace tintwell::test
