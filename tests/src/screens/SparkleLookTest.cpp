/*
 * Draws the painting's sparkle over a sheet of one plain colour with the software renderer and
 * counts how many pixels of the captured frame differ clearly from that colour. For each paint
 * case the fixture sets up the screen, camera, paint sheet and painting world in one scene; the
 * test then shows the effect on the board and reads frames back through the renderer. A second,
 * scene-free test walks a circle over the star sprite's own pixels and counts the points it
 * crosses.
 */
#include "app/ShapeSprites.h"
#include "app/WorldBuilder.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "painting/PaintController.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tintwell::test {
namespace {

// The app's stroke-end sparkle shown over paint of the stroke's own colour, as the screen draws it:
// a 200 x 200 screen showing 2 world units, so the sparkle's stars are some 40 pixels across.
struct PaintCase {
    const char* name;
    engine::Rgba8 paint;
};

void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.name;
}

class SparkleOnItsColourTest : public ::testing::TestWithParam<PaintCase> {
protected:
    static constexpr int Side = 200;

    SparkleOnItsColourTest() {
        // Seeded before anything is built, so that what draws on the engine's random numbers
        // repeats from run to run.
        engine::Random::InitState(11);
        scene.GetTime().fixedStep = 1.0f / 60;
        engine::Screen::Of(scene).SetSize(Side, Side);
        renderer = &engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(Side, Side));
        engine::Object* eye = scene.CreateObject("Main Camera");
        eye->SetTag(engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 1;
        engine::Object* region = scene.CreateObject("Paint");
        auto paint = std::make_shared<engine::Texture>(engine::Image(4, 4, GetParam().paint));
        region->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::Create(paint, {0, 0, 4, 4}, {0.5f, 0.5f}, 1); // 4 units: the whole view
        PaintingLook look;
        look.sparkle = shapes.SparkleStar(64);
        board = BuildPaintingWorld(scene, look).paint;
    }

    // The capture has to be asked for before the frame runs, and is collected after it. If none
    // arrives the expectation fails and an image of the same size is returned, so the pixel loop
    // still has something to read.
    engine::Image Shot() {
        renderer->CaptureNextFrame();
        scene.RunFrame(1.0f / 60);
        std::optional<engine::Image> frame = renderer->TakeCapture();
        EXPECT_TRUE(frame);
        return frame ? *frame : engine::Image(Side, Side);
    }

    // Declared before the scene and so destroyed after it, because the world built in the scene
    // uses sprites made here.
    ShapeSprites shapes;
    engine::Scene scene;
    engine::Renderer* renderer = nullptr;
    PaintController* board = nullptr;
};

TEST_P(SparkleOnItsColourTest, StandsOutOnPaintOfItsOwnColour) {
    const engine::Rgba8 p = GetParam().paint;
    board->ShowEffect({0, 0, 0}, {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
    // This picture is dropped: the count is made on the next frame, 1/60 s later.
    Shot();
    const engine::Image frame = Shot();
    int standingOut = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const engine::Rgba8 q = frame.GetPixel(x, y);
            // Sums the differences of the three channels and leaves alpha out. On white paint a
            // pixel of (225, 225, 225) differs by 30 + 30 + 30 = 90 and just counts.
            standingOut += std::abs(q.r - p.r) + std::abs(q.g - p.g) + std::abs(q.b - p.b) >= 90 ? 1 : 0;
        }
    // Several stars' rims, a few hundred pixels: a puff of pale dots of the same colour shows none.
    EXPECT_GE(standingOut, 300);
}

INSTANTIATE_TEST_SUITE_P(Paints, SparkleOnItsColourTest,
                         ::testing::Values(PaintCase{"red", {232, 38, 43, 255}},
                                           PaintCase{"white", {255, 255, 255, 255}},
                                           PaintCase{"black", {34, 34, 34, 255}},
                                           PaintCase{"yellow", {255, 233, 48, 255}},
                                           PaintCase{"grey", {154, 160, 166, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stars are five-pointed: round their middle, five tips stand out of the shape.
TEST(SparkleStarTest, HasFivePoints) {
    ShapeSprites shapes;
    const ShapeSprites::Star star = shapes.SparkleStar(64);
    const engine::Image& cells = dynamic_cast<const engine::Texture&>(*star.fill->GetTexture()).Pixels();
    int tips = 0;
    bool wasInside = false;
    // Samples a circle of radius 18 round the middle at (32, 32), one degree at a time, and counts
    // each change from outside to inside. Degree 0 only sets the starting state; going on to 360
    // closes the circle, so a point that begins right at the start is still counted once.
    for (int i = 0; i <= 360; ++i) {
        const float angle = static_cast<float>(i) * engine::Deg2Rad;
        const int x = static_cast<int>(32 + std::cos(angle) * 18),
                  y = static_cast<int>(32 + std::sin(angle) * 18);
        const bool inside = cells.GetPixel(x, y).a > 128;
        tips += inside && !wasInside && i > 0 ? 1 : 0;
        wasInside = inside;
    }
    EXPECT_EQ(tips, 5);
}

} // namespace
} // namespace tintwell::test
