/*
 * Drives the DrawingController through a whole small scene: touches go in at the touch system,
 * pass through event system and raycaster to the page's parts, and the result is read from
 * rendered frames. A page holds white base parts and coloured twins that show where the mask has
 * been stamped. Start hands a page to a controller and runs a frame; Down, Move and Up each send
 * one event and run one frame; Shot captures a picture that At samples at world positions. Colours
 * therefore prove what was uncovered, and the controller's own getters are checked beside them.
 */
#include "painting/DrawingController.h"

#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/Texture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <gtest/gtest.h>

namespace tintwell::test {
namespace {

constexpr engine::Rgba8 White{255, 255, 255, 255}, Red{230, 30, 30, 255}, Blue{30, 60, 230, 255};

::testing::AssertionResult Near(engine::Rgba8 got, engine::Rgba8 want) {
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    // Alpha is not compared, and each colour channel may be off by up to 3 to allow for rounding
    // in rendering.
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") is not (" << int(want.r)
           << ", " << int(want.g) << ", " << int(want.b) << ")";
}

// A 200 x 200 screen showing 2 x 2 world units: world (x, y) is screen (100 + 100x, 100 + 100y). The
// page has two parts side by side at 50 sheet pixels a unit, each shape 0.8 x 0.8 units: "LeftBase"
// (order 1) fills x -0.8..0 and "RightBase" (order 2) x 0..0.8, both y -0.4..0.4; their twins are
// red and blue. The stamp is a disc 0.2 units across.
class DrawingControllerTest : public ::testing::Test {
protected:
    static constexpr int Rect = 44; // a 40-pixel shape and its 2-pixel transparent border

    // The event system is given the touch system, and the raycaster the event system, so they are
    // created in that order.
    DrawingControllerTest()
        : touches(scene.AddSystem(std::make_unique<engine::TouchSystem>(scene))),
          events(scene.AddSystem(std::make_unique<engine::EventSystem>(scene, touches))),
          renderer(engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(200, 200))) {
        scene.AddSystem(std::make_unique<engine::Physics2DRaycaster>(scene, events));
        engine::Screen::Of(scene).SetSize(200, 200);
        engine::Object* eye = scene.CreateObject("Main Camera");
        eye->SetTag(engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        // This is half the height of the view, so 200 pixels show y from -1 to 1, which gives the
        // 100 pixels a unit used by Screen.
        camera->orthographicSize = 1;
        camera->backgroundColor = {0, 0, 0, 1};

        // The sheet holds four cells, each 44 pixels with a gap of 4, so cell r starts at x = 48r
        // and the red one at 96. Cells 0 and 1 are the white bases, 2 and 3 the twins.
        engine::Image pixels(4 * (Rect + 4), Rect);
        const engine::Rgba8 fills[] = {White, White, Red, Blue};
        for (int r = 0; r < 4; ++r)
            for (int y = 2; y < Rect - 2; ++y)
                for (int x = 2; x < Rect - 2; ++x)
                    pixels.SetPixel(r * (Rect + 4) + x, y, fills[r]);
        sheet = std::make_shared<engine::Texture>(std::move(pixels));

        // Pages and the stamp are built under an inactive object, so they are not drawn
        // themselves; the tests look at the drawing the controller has under its own object.
        templates = scene.CreateObject("Templates");
        templates->SetActive(false);
        // The centre lies between pixels 9 and 10, hence 9.5, and the radius is 10. At 100 pixels
        // a unit the 20-pixel disc is 0.2 units across.
        engine::Image disc(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if ((x - 9.5f) * (x - 9.5f) + (y - 9.5f) * (y - 9.5f) <= 100)
                    disc.SetPixel(x, y, White);
        auto* stamp = scene.CreateObject("Stamp", templates)->AddComponent<engine::SpriteMask>();
        stamp->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(std::move(disc)),
                                               {0, 0, 20, 20}, {0.5f, 0.5f}, 100);
        stampTemplate = stamp;
    }

    // The sprite is 44 pixels, or 0.88 units, with its pivot in the middle. Placed at x -0.4 it
    // spans -0.84 to 0.04, but its visible shape ends at 0, so two neighbours overlap in their
    // transparent borders alone.
    engine::SpriteRenderer* AddPart(engine::Object& page, const std::string& name, int sheetRect, float x,
                                    int order) {
        engine::Object* part = scene.CreateObject(name, &page);
        part->GetTransform().SetLocalPosition({x, 0, 0});
        auto* renderer = part->AddComponent<engine::SpriteRenderer>();
        renderer->sprite =
            engine::Sprite::Create(sheet, {sheetRect * (Rect + 4), 0, Rect, Rect}, {0.5f, 0.5f}, 50);
        renderer->sortingOrder = order;
        return renderer;
    }

    // The two-part page with authored twins (given orders that are not their parts').
    engine::Object& AuthoredPage() {
        engine::Object& page = *scene.CreateObject("Test-Page", templates);
        AddPart(page, "LeftBase", 0, -0.4f, 1);
        AddPart(page, "LeftColor", 2, -0.4f, 7);
        AddPart(page, "RightBase", 1, 0.4f, 2);
        AddPart(page, "RightColor", 3, 0.4f, 0);
        return page;
    }

    // The page, the stamp and the mode are set before the first frame runs, so the controller has
    // them by then. When this returns, one frame has passed and the drawing can be inspected.
    DrawingController& Start(engine::Object& page, bool automatic) {
        auto* controller = scene.CreateObject("Reveal")->AddComponent<DrawingController>();
        controller->targetImage = &page;
        controller->brushMaskTemplate = stampTemplate;
        controller->AutoColorChildren = automatic;
        Frame();
        return *controller;
    }

    void Frame() { scene.RunFrame(1.0f / 60); }
    static engine::Vector2 Screen(engine::Vector2 world) {
        return {100 + 100 * world.x, 100 + 100 * world.y};
    }
    // Each event gets a frame of its own, so the controller sees the moves one by one. The pointer
    // id is 1 in all three helpers, which makes them one finger.
    void Down(engine::Vector2 world) {
        touches.Enqueue({engine::RawPointerEvent::Kind::Down, 1, Screen(world)});
        Frame();
    }
    void Move(engine::Vector2 world) {
        touches.Enqueue({engine::RawPointerEvent::Kind::Move, 1, Screen(world)});
        Frame();
    }
    void Up(engine::Vector2 world) {
        touches.Enqueue({engine::RawPointerEvent::Kind::Up, 1, Screen(world)});
        Frame();
    }
    // The capture has to be requested before the frame it should hold. This runs an extra frame
    // without sending any touch, so a finger that is down stays down. Without a capture the result
    // is an empty image.
    engine::Image Shot() {
        renderer.CaptureNextFrame();
        Frame();
        std::optional<engine::Image> frame = renderer.TakeCapture();
        return frame ? *frame : engine::Image();
    }
    static engine::Rgba8 At(const engine::Image& frame, engine::Vector2 world) {
        // Captured frames use the same coordinates as touches, so no axis is flipped. The position
        // is cut down to a whole pixel.
        const engine::Vector2 p = Screen(world);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Members are initialised in the order declared here: the scene first, since the systems are
    // added to it, and the touch system before the event system that takes it. Reordering them
    // would pass on references that are not set yet.
    engine::Scene scene;
    engine::TouchSystem& touches;
    engine::EventSystem& events;
    engine::Renderer& renderer;
    std::shared_ptr<engine::Texture> sheet;
    engine::Object* templates = nullptr;
    engine::SpriteMask* stampTemplate = nullptr;
};

TEST_F(DrawingControllerTest, AutomaticModeGivesEveryPartATintedTwinShownOnlyInsideMasks) {
    engine::Object& page = *scene.CreateObject("Test-Page", templates);
    AddPart(page, "A", 0, -0.4f, 1);
    AddPart(page, "B", 1, 0.4f, 2);
    DrawingController& reveal = Start(page, true);

    std::vector<std::string> names;
    for (const auto* r : reveal.CurrentDrawing()->GetComponentsInChildren<engine::SpriteRenderer>())
        names.push_back(r->GetObject().Name());
    // The base parts keep their places and the twins follow after them, named after their parts.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A-Colored", "B-Colored"}));
    for (const engine::SpriteRenderer* twin : reveal.GetChildren(true)) {
        EXPECT_EQ(twin->SortingLayerName(), "Colored");
        EXPECT_EQ(twin->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(twin->color.a, 1.0f);
        // Twins take no pointer events, so a touch reaches the base part even where its twin is
        // showing.
        EXPECT_FALSE(twin->GetObject().GetComponent<engine::PointerEventRelay>()) << twin->GetObject().Name();
    }
    for (const engine::SpriteRenderer* part : reveal.GetChildren(false)) {
        EXPECT_EQ(part->maskInteraction, engine::SpriteMaskInteraction::None);
        EXPECT_TRUE(part->GetObject().GetComponent<engine::PointerEventRelay>());
        EXPECT_TRUE(part->GetObject().GetComponent<engine::PolygonCollider2D>());
    }
    EXPECT_EQ(reveal.GetChildren(true).size(), 2u);
    EXPECT_TRUE(Near(At(Shot(), {-0.4f, 0}), White)) << "nothing shows before a stamp";

    // A twin is its part's copy tinted: where the finger went, part A shows its twin's tint.
    Down({-0.6f, 0});
    // The two touches are 0.2 apart and the disc's radius is 0.1, so the sampled point at -0.5
    // lies at the very rim of both stamps. It shows the tint because the way between them is
    // covered too.
    Move({-0.4f, 0});
    const engine::Color tint = reveal.GetChildren(true)[0]->color;
    const engine::Rgba8 shown = At(Shot(), {-0.5f, 0});
    // The part is plain white, so its tinted copy shows the tint itself.
    EXPECT_NEAR(shown.r, tint.r * 255, 2);
    EXPECT_NEAR(shown.g, tint.g * 255, 2);
    EXPECT_NEAR(shown.b, tint.b * 255, 2);
}

TEST_F(DrawingControllerTest, AuthoredTwinsTakeTheirBasePartsOrderAndAStrokeUncoversOnlyThePressedPartsTwin) {
    DrawingController& reveal = Start(AuthoredPage(), false);
    const auto named = [&](const char* name) {
        return scene.Find(("Reveal/Test-Page/" + std::string(name)).c_str())
            ->GetComponent<engine::SpriteRenderer>();
    };
    // The page was authored with orders 7 and 0 for these twins; they must end up with 1 and 2,
    // the orders of their base parts.
    EXPECT_EQ(named("LeftColor")->sortingOrder, 1);
    EXPECT_EQ(named("RightColor")->sortingOrder, 2);
    EXPECT_EQ(named("LeftColor")->SortingLayerName(), "Colored");
    EXPECT_EQ(named("LeftBase")->SortingLayerName(), "Default");

    // Along y = 0.2 near the border: the disc reaches over into the right part, which stays white.
    Down({-0.7f, 0.2f});
    // The finger stays on the left part but comes within about 0.05 of the border at x 0. With a
    // radius of 0.1 the disc reaches over the border, which is what the checks on the right part
    // rely on.
    for (float x = -0.6f; x <= -0.04f; x += 0.08f)
        Move({x, 0.2f});
    Up({-0.05f, 0.2f});
    const engine::Image frame = Shot();
    for (float x = -0.7f; x <= -0.06f; x += 0.02f)
        EXPECT_TRUE(Near(At(frame, {x, 0.2f}), Red)) << "under the finger at x " << x;
    // This point is 0.08 above the finger's path, inside the radius of 0.1. The next one is 0.4
    // below the path and must stay white.
    EXPECT_TRUE(Near(At(frame, {-0.4f, 0.28f}), Red)) << "the stamp's width";
    EXPECT_TRUE(Near(At(frame, {-0.4f, -0.2f}), White)) << "the rest of the part";
    for (float x = 0.01f; x <= 0.1f; x += 0.02f)
        EXPECT_TRUE(Near(At(frame, {x, 0.2f}), White)) << "the other part at x " << x;
    EXPECT_TRUE(reveal.HasRevealed());
}

TEST_F(DrawingControllerTest, StampingStopsOffThePressedPartAndResumesOnItAndNothingIsStampedWithoutAPress) {
    DrawingController& reveal = Start(AuthoredPage(), false);
    // Down off the page, then over the left part: no part was pressed.
    Down({0.9f, 0.9f});
    Move({-0.4f, 0.3f});
    Move({-0.3f, 0.3f});
    EXPECT_FALSE(reveal.LastSelectedItem());
    Up({-0.3f, 0.3f});
    EXPECT_TRUE(Near(At(Shot(), {-0.35f, 0.3f}), White));

    // Over the right part and back onto the left by another way: stamping stops and starts afresh.
    Down({-0.6f, -0.3f});
    Move({-0.5f, -0.3f});
    EXPECT_TRUE(reveal.CanDraw());
    // This single move starts on the pressed part and ends on the other. The stretch up to the
    // border is still stamped, as the check at (-0.1, -0.3) shows, and then drawing is off.
    Move({0.3f, -0.3f});
    EXPECT_FALSE(reveal.CanDraw()) << "on another part";
    Move({0.5f, 0.3f});
    Move({-0.2f, 0.3f});
    EXPECT_TRUE(reveal.CanDraw()) << "back on the pressed part";
    Move({-0.1f, 0.3f});
    const engine::Image frame = Shot();
    EXPECT_TRUE(Near(At(frame, {-0.55f, -0.3f}), Red));
    EXPECT_TRUE(Near(At(frame, {-0.1f, -0.3f}), Red)) << "the finger's way over the pressed part";
    EXPECT_TRUE(Near(At(frame, {-0.1f, 0.3f}), Red)) << "resumed";
    // This is the midpoint between (-0.5, -0.3), the last move that ended on the pressed part, and
    // (-0.2, 0.3), where the finger came back. A straight join between the two would have coloured
    // it.
    EXPECT_TRUE(Near(At(frame, {-0.35f, 0}), White)) << "no join across where the finger never was";
    // The finger passed over this point and the next one, but they lie on the part that was not
    // pressed.
    EXPECT_TRUE(Near(At(frame, {0.4f, 0.3f}), White));
    EXPECT_TRUE(Near(At(frame, {0.1f, -0.3f}), White));
}

TEST_F(DrawingControllerTest, ManyMovesKeepOneMaskAndATextureThatStopsGrowing) {
    DrawingController& reveal = Start(AuthoredPage(), false);
    const engine::Object& node = reveal.GetObject();
    const std::size_t children = node.ChildCount();
    const auto scribble = [&] {
        Down({-0.7f, -0.3f});
        // The 200 moves form 10 rows of 20 points: i % 20 runs along a row and the whole-number
        // division i / 20 picks the row. Rows are about 0.067 apart, well under the stamp's 0.2,
        // so they overlap and leave no gaps.
        for (int i = 0; i < 200; ++i)
            Move({-0.7f + 0.6f * static_cast<float>(i % 20) / 19,
                  -0.3f + 0.6f * static_cast<float>(i / 20) / 9});
        Up({-0.1f, 0.3f});
    };
    scribble();
    // The first scribble sets the size to compare with. Four more passes over the same place bring
    // the total to 1000 moves and must not add a byte, a child object or a second mask.
    const std::size_t bytes = reveal.MaskTexture()->UniqueBytes();
    EXPECT_GT(bytes, 0u);
    for (int pass = 0; pass < 4; ++pass)
        scribble();
    EXPECT_EQ(reveal.MaskTexture()->UniqueBytes(), bytes) << "1000 moves over the same place";
    EXPECT_EQ(node.ChildCount(), children);
    EXPECT_EQ(reveal.GetObject().GetComponentsInChildren<engine::SpriteMask>().size(), 1u);
    // The whole page's mask is a few tiles: it never holds more than the page's pixels.
    const auto* texture = reveal.MaskTexture();
    // The bound is the texture's size with 64 pixels to spare in each direction, at 4 bytes a
    // pixel.
    EXPECT_LE(bytes, static_cast<std::size_t>(texture->Width() + 64) * (texture->Height() + 64) * 4);
    EXPECT_TRUE(Near(At(Shot(), {-0.4f, 0}), Red));
}

TEST_F(DrawingControllerTest, ATwinWithoutItsBasePartStaysHiddenAndTheOthersStillWork) {
    engine::Object& page = AuthoredPage();
    // Twins are matched to parts by name, and there is no "GhostBase" on the page. The ghost is
    // blue and lies exactly over the left part, so the red seen after the stroke also shows that
    // it does not cover the real twin.
    AddPart(page, "GhostColor", 3, -0.4f, 1);
    DrawingController& reveal = Start(page, false);
    const engine::Object& drawing = *reveal.CurrentDrawing();
    ASSERT_EQ(drawing.ChildCount(), 5u);
    EXPECT_EQ(drawing.Child(4)->Name(), "GhostColor");
    // The twin is switched off rather than removed, so the drawing still has five children.
    EXPECT_FALSE(drawing.Child(4)->ActiveSelf());
    Down({-0.6f, 0});
    Move({-0.4f, 0});
    EXPECT_TRUE(Near(At(Shot(), {-0.5f, 0}), Red));
    EXPECT_TRUE(reveal.HasRevealed());
}

} // namespace
} // namespace tintwell::test
