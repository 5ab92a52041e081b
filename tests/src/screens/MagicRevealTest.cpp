#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "painting/DrawingController.h"
#include "painting/PaintController.h"
#include "screens/HUDController.h"
#include "screens/MagicRevealController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <filesystem>

namespace tintwell::test {
namespace {

// Animals-Cat gets coloured twins: a twin template on a sheet of its own where the two parts' twins are
// red and blue; Animals-Dog has none.
class MagicRevealTest : public AppSceneFixture {
protected:
    MagicRevealTest() {
        std::string page = AssetFixture::PageTemplate();
        page.insert(page.rfind('}'), R"(, "coloredVersion": "pages/Animals-Cat.colored.json")");
        assets.Write("pages/Animals-Cat.json", page);
        engine::Image twins(80, 16);
        const engine::Rgba8 fills[] = {White, Red, White, Blue};
        for (int r = 0; r < 4; ++r)
            for (int y = 2; y < 14; ++y)
                for (int x = 2; x < 14; ++x)
                    twins.SetPixel(r * 20 + x, y, fills[r]);
        const std::vector<std::uint8_t> png = engine::EncodePng(twins);
        assets.Write("pages/Animals-Cat.colored.png",
                     std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        const auto part = [](const char* name, int x, float at, int order) {
            return std::string(R"({ "name": ")") + name +
                   R"(", "tag": "Untagged", "active": true, "localPosition": [)" + std::to_string(at) +
                   R"(, 0.5, 0], "spriteRenderer": { "sprite": { "rect": { "x": )" + std::to_string(x) +
                   R"(, "y": 0, "width": 16, "height": 16 }, "pivot": { "x": 0.5, "y": 0.5 },
                   "pixelsPerUnit": 16 }, "sortingLayer": "Default", "sortingOrder": )" +
                   std::to_string(order) + R"(, "color": [1, 1, 1, 1] }, "children": [] })";
        };
        assets.Write("pages/Animals-Cat.colored.json",
                     R"({ "name": "Animals-Cat", "sheet": "pages/Animals-Cat.colored.png", "sheetWidth": 80,
                          "sheetHeight": 16, "pixelsPerUnit": 16,
                          "root": { "name": "Animals-Cat", "tag": "Untagged", "active": true, "localPosition": [0, 0, 0],
                                    "spriteRenderer": null, "children": [)" +
                         part("Region01Base", 0, -1, 1) + ", " + part("Region01Color", 20, -1, 1) + ", " +
                         part("Region02Base", 40, 0, 2) + ", " + part("Region02Color", 60, 0, 2) + "] } }");
        AcceptedBefore();
        Build();
        Seconds(1.2);
    }

    // From the main menu, or from the gallery once a page was left.
    void Open(const char* page, bool fromMenu = true) {
        if (fromMenu) {
            Tap("Animals");
            Seconds(0.5);
        }
        Tap(page);
        Frames(2);
        LetWorkLand();
        Frames(2); // the page opens once its sheet is ready, and the controls follow it a frame later
    }
    void Done() {
        Tap("DoneButton");
        Seconds(1.0);
        LetWorkLand();
    }
    engine::Vector2 Screen(engine::Vector2 world) const {
        return engine::Camera::Main(scene)->WorldToScreenPoint({world.x, world.y, 0}).XY();
    }
    bool Shown(const char* name) const {
        const engine::Object* object = scene.Find(name);
        return object && object->ActiveInHierarchy();
    }
    MagicRevealController& Reveal() { return Get<MagicRevealController>(); }
    PaintController& Paint() { return Get<PaintController>(); }

    static constexpr engine::Rgba8 White{255, 255, 255, 255}, Red{220, 20, 20, 255}, Blue{20, 40, 220, 255};
};

TEST_F(MagicRevealTest, TheWandIsOfferedOnlyOnAPageWithTwinsAndSwapsThePaintingsControlsForTheReveal) {
    Open("Animals-Dog");
    EXPECT_FALSE(Shown("MagicWand"));
    Done();
    Open("Animals-Cat", false);
    ASSERT_TRUE(Shown("MagicWand"));
    EXPECT_FALSE(Dump()["reveal"]);

    Tap("MagicWand");
    LetWorkLand(); // the twins' sheet decodes on a worker before the reveal shows
    Frames(2);
    EXPECT_TRUE(Dump()["reveal"]);
    EXPECT_FALSE(Shown("ColorsPanel"));
    EXPECT_FALSE(Shown("UndoButton"));
    EXPECT_FALSE(Shown("CleanButton"));
    EXPECT_TRUE(Shown("DoneButton"));
    EXPECT_FALSE(Paint().CurrentDrawing()->ActiveSelf()) << "the painting steps aside";

    Tap("Marker"); // a brush goes back to painting
    Frames(2);
    EXPECT_FALSE(Dump()["reveal"]);
    EXPECT_TRUE(Shown("ColorsPanel"));
    EXPECT_TRUE(Shown("UndoButton"));
    EXPECT_TRUE(Paint().CurrentDrawing()->ActiveSelf());
    EXPECT_EQ(Dump()["brush"], "Marker");
}

TEST_F(MagicRevealTest, AStrokeUncoversThePartUnderTheFingerAndLeavingSavesOnlyThePainting) {
    Open("Animals-Cat");
    Drag(Screen({-1.3f, 0.5f}), Screen({-0.7f, 0.5f}));
    LetWorkLand();
    ASSERT_TRUE(Dump()["isDirty"]);
    const engine::Image painting = engine::Graphics::ReadPixels(*Paint().DrawingRenderTexture())->Pixels();

    Tap("MagicWand");
    LetWorkLand(); // the twins' sheet decodes on a worker before the reveal shows
    Frames(2);
    // Along the top of the second part, towards the first: the second's twin shows under the finger,
    // the first's stays hidden though the stamp (0.8 units across) reaches over it.
    Drag(Screen({0.3f, 0.8f}), Screen({-0.3f, 0.8f}));
    const DrawingController& board = *Reveal().Board();
    ASSERT_TRUE(board.HasRevealed());
    const engine::RenderTexture& mask = *board.MaskTexture();
    const auto covered = [&](engine::Vector2 world) {
        // The mask spans both parts (-1.5..0.5 by 0..1 units, 16 pixels a unit).
        return mask.GetPixel(static_cast<int>((world.x + 1.5f) * 16), static_cast<int>(world.y * 16)).a ==
               255;
    };
    EXPECT_TRUE(covered({0, 0.8f}));
    EXPECT_TRUE(covered({-0.3f, 0.7f}));
    EXPECT_FALSE(covered({-0.55f, 0.8f})) << "the first part, beside the finger";
    EXPECT_FALSE(covered({0, 0.2f})) << "the second part, away from the finger";

    Done();
    EXPECT_TRUE(Get<HUDController>().IsShown() == false);
    ASSERT_TRUE(DataExists("Animals-Cat.png"));
    const std::string saved = ReadData("Animals-Cat.png");
    const engine::Image savedImage = engine::DecodePng(std::vector<std::uint8_t>(saved.begin(), saved.end()));
    EXPECT_TRUE(savedImage == painting) << "the saved painting holds nothing of the reveal";
    EXPECT_FALSE(scene.Find("RevealBoard"));
}

TEST_F(MagicRevealTest, AGameOfRevealOnAnUnpaintedPageSavesNothing) {
    Open("Animals-Cat");
    Tap("MagicWand");
    LetWorkLand(); // the twins' sheet decodes on a worker before the reveal shows
    Frames(2);
    Drag(Screen({-1.3f, 0.5f}), Screen({0.3f, 0.5f}));
    ASSERT_TRUE(Reveal().Board()->HasRevealed());
    EXPECT_FALSE(Dump()["isDirty"]);
    Done();
    EXPECT_FALSE(DataExists("Animals-Cat.png"));
    EXPECT_FALSE(DataExists("Animals-Cat.jpg"));
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        EXPECT_EQ(entry.path().filename().string().find("Animals-Cat"), std::string::npos) << entry.path();
}

TEST_F(MagicRevealTest, APaintingSavedDuringARevealGetsAThumbnailOfThePaintingNotOfTheReveal) {
    Open("Animals-Cat");
    Drag(Screen({-1.3f, 0.5f}), Screen({-0.7f, 0.5f}));
    Tap("MagicWand");
    LetWorkLand();
    Frames(2);
    Drag(Screen({-0.3f, 0.5f}), Screen({0.3f, 0.5f})); // the blue twin, uncovered
    ASSERT_TRUE(Reveal().Board()->HasRevealed());
    // As the grown-ups' corner's Quit saves the open page.
    const engine::Task<void> save = Paint().SaveDrawingDataAsync();
    LetWorkLand();
    ASSERT_TRUE(save.IsDone());
    ASSERT_TRUE(DataExists("Animals-Cat.jpg"));
    const std::string jpg = ReadData("Animals-Cat.jpg");
    const engine::Image thumbnail = engine::DecodeJpeg(std::vector<std::uint8_t>(jpg.begin(), jpg.end()));
    int blue = 0;
    for (int y = 0; y < thumbnail.Height(); ++y)
        for (int x = 0; x < thumbnail.Width(); ++x)
            if (const engine::Rgba8 p = thumbnail.GetPixel(x, y); p.b > 150 && p.r < 100 && p.g < 120)
                ++blue;
    EXPECT_EQ(blue, 0) << "the twin shows in the thumbnail";
    EXPECT_TRUE(Dump()["reveal"]) << "the reveal goes on after the save";
    EXPECT_FALSE(Paint().CurrentDrawing()->ActiveSelf());
}

} // namespace
} // namespace tintwell::test
