#pragma once

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/gfx/Texture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "kit/audio/AudioController.h"
#include "painting/IPaintingHud.h"
#include "painting/PaintController.h"
#include "painting/ShaderBasedBrush.h"
#include "services/PlayerPrefsController.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace tintwell::test {

inline engine::Image Pixels(const engine::TextureBase& texture) {
    return engine::Graphics::ReadPixels(texture)->Pixels();
}

// The painting screen's controls, as far as the paint board sees them.
class RecordingHud : public engine::ComponentOf<RecordingHud>, public IPaintingHud {
public:
    int shown = 0;
    void ShowHUD() override { ++shown; }
};

// A whole paint board on a small page of its own, driven through the engine's real touch input.
//
// The screen is 200 x 200 pixels and the main camera shows 2 x 2 world units, so world (0, 0) is
// screen (100, 100) and a world unit is 100 screen pixels. The sheet is 96 x 32 pixels at 32 pixels
// per unit: part "Region01" (order 1) is a 1 x 1 unit square at the origin cut from sheet pixels
// (0, 0)-(32, 32); "Region02" (order 2) is a 0.5 x 0.5 square at (0.25, 0.25) over Region01's
// top-right quarter, from (40, 0)-(56, 16); "Outline" (order 3) covers Region01 from (64, 0)-(96, 32).
// Every part has a transparent border of 2 pixels inside its rectangle.
class PaintBoardFixture : public ::testing::Test {
public:
    static constexpr float FrameSeconds = 1.0f / 60;
    static constexpr int SheetWidth = 96, SheetHeight = 32;

protected:
    PaintBoardFixture();
    ~PaintBoardFixture() override;

    // A brush template under the templates root, in the catalogue; its asset is returned for tuning.
    std::shared_ptr<PaintBrushAsset> AddBrush(const std::string& name, bool connectPoints);
    // Selects the brush and gives it a colour.
    BrushBase& Select(const std::string& name, engine::Color colour = {1, 0, 0, 1});

    void Frame(int count = 1);
    engine::Vector2 ScreenOf(engine::Vector2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0}).XY();
    }
    void Down(engine::Vector2 world, std::int64_t pointer = 1);
    void Move(engine::Vector2 world, std::int64_t pointer = 1);
    void Up(engine::Vector2 world, std::int64_t pointer = 1);
    // Down at `from`, `steps` moves on the straight line to `to`, one per frame, and up there.
    void Stroke(engine::Vector2 from, engine::Vector2 to, int steps = 8);
    void Open(bool applyUserStrokes = true) { paint->Initialize(*page, applyUserStrokes); }

    engine::RenderTexture& Layer() const { return *paint->DrawingRenderTexture(); }
    // Whether any pixel of the layer inside `rect` differs from the sheet.
    bool Painted(engine::RectInt rect) const;
    engine::Object* Part(const char* name) const;
    // Awaits a task by running frames; fails the test when it does not end within a few seconds.
    void RunUntilDone(const engine::Task<void>& task);

    const engine::DataFolder& Data() const { return *paint->persistentDataFolder; }
    // Saves the open drawing and waits for its files.
    void Save();
    // Reopens the drawing the way the gallery does once it is marked, and waits for its restore.
    void Reopen();

    engine::test::TempFolder folder;
    engine::Scene scene;
    engine::TouchSystem& touches;
    engine::EventSystem& events;
    engine::ShaderRegistry shaders;
    std::shared_ptr<engine::Texture> sheet;
    engine::Object* templates;
    engine::Object* page;
    std::shared_ptr<BrushesAsset> catalogue = std::make_shared<BrushesAsset>();
    engine::Camera* camera;
    RecordingHud* hud;
    BrushFactory* factory;
    PlayerPrefsController* prefs;
    AudioController* audio;
    ParticleSystemController* effect;
    SpriteStretch* background;
    engine::Object* contentRoot;
    PaintController* paint;
    CommandsRecorder* recorder;
};

} // namespace tintwell::test
