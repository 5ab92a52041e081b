/*
 * Drives the whole app through its screens and checks the layout that Dump() reports at many
 * screen sizes and safe areas. Each test reaches a screen by tapping through the ones before it,
 * so the order of taps and waits matters. Turn only changes the screen's size and insets, and the
 * layout follows in the frames run afterwards, so a dump is taken after at least one frame.
 * ExpectLaidOutFor then judges the boxes in that dump. The tests also check that scroll, painting
 * and selection outlast a turn, and that the left-handed layout mirrors the usual one.
 */
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/ScrollRect.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/PaintController.h"
#include "screens/ParentalGateController.h"
#include "services/PlayerPrefsController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

using Json = nlohmann::json;

struct Shape {
    int width, height;
    engine::Insets unsafe; // left, top, right, bottom
};

// Tablets and phones both ways round, desktops, and phones with their cut-outs and home bars.
const Shape Shapes[] = {{800, 600, {}},
                        {1024, 768, {}},
                        {1920, 1080, {}},
                        {2560, 1600, {}},
                        {2400, 1080, {110, 0, 110, 60}},
                        {800, 1280, {}},
                        {1080, 2400, {0, 110, 0, 60}},
                        {1366, 768, {}},
                        {2732, 2048, {}},
                        {1170, 2532, {0, 141, 0, 102}},
                        {1280, 800, {}}};

std::string Describe(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

// A control's rectangle as the dump gives it: x, y, width and height in screen pixels, with y
// counted down from the top edge.
struct Box {
    double x, y, w, h;
    explicit Box(const Json& r) : x(r[0]), y(r[1]), w(r[2]), h(r[3]) {}
};

// Checks the controls of one dump against its screen: each lies in the safe area and is at least
// finger-sized (64 of 800 on the short side), no two overlap, and the page, when one is open, covers
// at least half the square of the short side.
void ExpectLaidOutFor(const Json& dump, const Shape& shape, const std::vector<std::string>& expected,
                      const char* page = nullptr) {
    SCOPED_TRACE(Describe(shape));
    // A dump of another size would make every later check meaningless, so this one ends the
    // helper. It returns from the helper only: the caller's loop goes on to its next shape.
    ASSERT_EQ(dump["screen"], Json::array({shape.width, shape.height}));
    const Json& controls = dump["controls"];
    for (const std::string& name : expected)
        EXPECT_TRUE(controls.contains(name)) << name << " is not on screen: " << controls.dump();
    constexpr double slack = 1; // pixels, for rounding
    const double shortSide = std::min(shape.width, shape.height);
    // The limit grows with the short side: 800 pixels give 64 - 1 = 63, 600 give 48 - 1 = 47, and
    // 1170 give 93.6 - 1 = 92.6.
    const double finger = 64 * shortSide / 800 - slack;
    const engine::Insets& u = shape.unsafe;
    std::vector<std::pair<std::string, Box>> boxes;
    // Goes through all controls in the dump, not just the expected ones, so an unexpected control
    // that is too small or out of place fails too.
    for (const auto& [name, rect] : controls.items()) {
        const Box b(rect);
        // The page is judged by area instead: on a short side of 800 it needs 800 * 800 / 2 =
        // 320000 square pixels.
        if (page && name == page) {
            EXPECT_GE(b.w * b.h, shortSide * shortSide / 2) << "the page is too small";
        } else {
            EXPECT_GE(std::min(b.w, b.h), finger) << name << " is too small for a finger";
        }
        EXPECT_TRUE(b.x >= u.left - slack && b.y >= u.top - slack &&
                    b.x + b.w <= shape.width - u.right + slack &&
                    b.y + b.h <= shape.height - u.bottom + slack)
            << name << " " << rect << " leaves the safe area";
        // Compares with the boxes already seen, so each pair is checked once. A negative extent is
        // a gap between the two. Both extents must exceed the slack to count as an overlap:
        // controls that share a long edge, or cross by half a pixel, pass.
        for (const auto& [other, o] : boxes) {
            const double across = std::min(b.x + b.w, o.x + o.w) - std::max(b.x, o.x);
            const double down = std::min(b.y + b.h, o.y + o.h) - std::max(b.y, o.y);
            EXPECT_FALSE(across > slack && down > slack) << name << " overlaps " << other;
        }
        boxes.emplace_back(name, b);
    }
}

class ScreenShapesTest : public AppSceneFixture {
protected:
    // Lays nothing out itself: run a frame before reading positions or tapping.
    void Turn(const Shape& shape) {
        engine::Screen& screen = engine::Screen::Of(scene);
        screen.SetSize(shape.width, shape.height);
        screen.SetSafeAreaInsets(shape.unsafe);
    }

    // Every shape in turn on the screen that shows now, each given `settle` seconds (the carousel
    // glides back to its category) or else a frame.
    void ExpectEveryShape(const std::vector<std::string>& expected, const char* page = nullptr,
                          double settle = 0) {
        // The screen is left at the last entry of Shapes, 1280 x 800, and whatever the test does
        // next happens at that size.
        for (const Shape& shape : Shapes) {
            Turn(shape);
            Frames(1);
            Seconds(settle);
            ExpectLaidOutFor(Dump(), shape, expected, page);
        }
    }

    // Starts from the menu. Each wait lets the next screen arrive before anything on it is tapped
    // or measured.
    void OpenTheCat() {
        Tap("Animals");
        Seconds(1.2);
        OpenPage("Animals-Cat");
        Seconds(1.2);
    }
};

TEST_F(ScreenShapesTest, EveryScreenFitsEveryShapeWithFingerSizedControlsThatDoNotOverlap) {
    BuildWithShippedAssets();
    Seconds(0.3);
    ExpectEveryShape({"TermsAcceptButton"});
    Tap("TermsAcceptButton");
    Seconds(1.2);
    ExpectEveryShape({"Animals", "MuteMusicToggle", "MuteEffectsToggle"}, nullptr, 0.6);
    Tap("Animals");
    Seconds(1.2);
    ExpectEveryShape({"GalleryBackButton", "Animals-Cat", "Animals-Dog"});

    // Four columns of tiles become three: the rows are taller, the view shows the same part of them.
    auto* tiles = scene.Find("Gallery/Tiles")->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(tiles);
    // Halfway down, so that a jump to either end would show after the turn. The screen is still
    // 1280 x 800 here, from the last shape above.
    tiles->SetVerticalNormalizedPosition(0.5f);
    Frames(2);
    Turn({1024, 768, {}});
    Frames(2);
    EXPECT_NEAR(tiles->VerticalNormalizedPosition(), 0.5f, 0.02f) << "the gallery keeps its scroll";
    // Back to the top before the cat's tile is opened.
    tiles->SetVerticalNormalizedPosition(1);
    Frames(2);

    OpenPage("Animals-Cat");
    Seconds(1.2);
    const engine::Vector2 middle = CentreOf("DrawingArea");
    // A short stroke across the middle, so the screen is measured with a painting under way.
    Drag(middle - engine::Vector2{60, 0}, middle + engine::Vector2{60, 0});
    ExpectEveryShape({"Animals-Cat", "Crayon", "Marker", "Paint", "Spray", "Fill", "Glitter", "Pattern",
                      "Color0", "Color1", "DoneButton", "UndoButton", "CleanButton", "ReplayButton"},
                     "Animals-Cat");
    Tap("CleanButton");
    Seconds(0.6);
    ExpectEveryShape({"CleanConfirmButton", "CleanCancelButton"});
    // ExpectLaidOutFor accepts controls it was not told about, so the absence of the painting
    // screen's own has to be checked separately.
    const Json dialog = Dump();
    EXPECT_FALSE(dialog["controls"].contains("DoneButton")) << "the painting screen is behind the dialog";
}

// Where the brushes, the tools (in landscape beside the colours) and Done are across, from a dump.
struct HandSides {
    double brushes, tools, done;
};

// Uses at() because operator[] with a missing key is undefined on a const Json, while at() throws
// and so fails the test.
HandSides SidesOf(const Json& dump) {
    auto centre = [&](const char* name) {
        const Box b(dump.at("controls").at(name));
        return b.x + b.w / 2;
    };
    return {centre("Marker"), centre("UndoButton"), centre("DoneButton")};
}

TEST_F(ScreenShapesTest, TurningTheScreenKeepsThePagePaintingSelectionAndScrollAndLeftHandsMirrorIt) {
    AcceptedBefore();
    BuildWithShippedAssets();
    Seconds(1.2);
    OpenTheCat();
    Tap("Marker");
    Seconds(0.3);
    Tap("Color5");
    Seconds(0.3);
    const engine::Vector2 middle = CentreOf("DrawingArea");
    Drag(middle - engine::Vector2{80, 20}, middle + engine::Vector2{80, 20});
    Frames(2);
    auto& colors = Get<ColorsPaletteController>();
    auto* scroll = colors.GetObject().GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll && scroll->vertical);
    // A quarter up from the bottom, so three quarters of the way along the list.
    scroll->SetVerticalNormalizedPosition(0.25f);
    Frames(2);
    // The vertical position runs from 1 at the top to 0 at the bottom, the horizontal one from 0
    // at the left to 1. Taking 1 minus the vertical gives the share scrolled past, here about
    // 0.75, which can be compared in both directions.
    const float travelled = 1 - scroll->VerticalNormalizedPosition();
    const PaintController& paint = Get<PaintController>();
    const engine::Image before = engine::Graphics::ReadPixels(*paint.DrawingRenderTexture())->Pixels();
    // Taken after the list was scrolled, so the layout compared after turning back includes that
    // scroll.
    const Json landscape = Dump();

    Turn({800, 1280, {}});
    Frames(2);
    const Json portrait = Dump();
    EXPECT_EQ(portrait["drawing"], "Animals-Cat");
    EXPECT_TRUE(portrait["isDirty"]);
    EXPECT_EQ(portrait["brush"], "Marker");
    EXPECT_EQ(portrait["colorIndex"], 5);
    EXPECT_TRUE(engine::Graphics::ReadPixels(*paint.DrawingRenderTexture())->Pixels() == before)
        << "the painting is kept";
    EXPECT_TRUE(scroll->horizontal && !scroll->vertical) << "the colours run along the bottom";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), travelled, 0.02f);
    const HandSides wide = SidesOf(landscape), tall = SidesOf(portrait);
    EXPECT_LT(wide.brushes, wide.tools) << "right-handed: the brushes on the left";
    // With y counted from the top, Done must end above 320 of the 1280 pixels, and the brushes
    // must begin below 960.
    const Box done(portrait.at("controls").at("DoneButton")),
        clean(portrait.at("controls").at("CleanButton"));
    EXPECT_LT(done.y + done.h, 1280 / 4) << "Done is along the top";
    EXPECT_NEAR(done.y, clean.y, 1) << "beside Clean";
    EXPECT_GT(Box(portrait.at("controls").at("Marker")).y, 1280 * 3 / 4)
        << "the brushes are along the bottom";
    EXPECT_GT(tall.done, 800 / 2) << "Done on the right";

    Turn({1280, 800, {}});
    Frames(2);
    EXPECT_NEAR(1 - scroll->VerticalNormalizedPosition(), travelled, 0.02f);
    EXPECT_EQ(Dump()["controls"], landscape["controls"]) << "turning back gives the first layout again";

    // The grown-ups' switch: the next frame shows the mirror image, both ways round.
    Get<PlayerPrefsController>().SetLeftHanded(true);
    // The preference is set once and has to hold through both turns. The brushes are compared with
    // the tools only in landscape, where the two stand on opposite sides. Done must lie left of
    // 640 on the wide screen and left of 400 on the tall one.
    for (const Shape& shape : {Shape{1280, 800, {}}, Shape{800, 1280, {}}}) {
        Turn(shape);
        Frames(1);
        const Json dump = Dump();
        const HandSides sides = SidesOf(dump);
        if (shape.width > shape.height) {
            EXPECT_GT(sides.brushes, sides.tools) << "left-handed: the brushes on the right";
        }
        EXPECT_LT(sides.done, shape.width / 2.0) << "left-handed: Done on the left";
        ExpectLaidOutFor(dump, shape, {"DoneButton", "UndoButton", "CleanButton"}, "Animals-Cat");
    }
}

TEST_F(ScreenShapesTest, TheLeftHandedOptionIsStoredAsThePreference) {
    AcceptedBefore();
    // Built with the left-handed option on; one frame later the dump must show the preference
    // stored as the number 1.
    Build(true);
    Frames(1);
    EXPECT_EQ(Dump()["prefs"]["LeftHanded"], 1);
}

TEST_F(ScreenShapesTest, TheGrownUpsControlsFitEveryShapeToo) {
    // Written before the build, so the settings are there when the app starts. The privacy link
    // among the grown-ups' controls and the rating and cross-promotion buttons on the painting
    // screen are looked for further down.
    WriteData("settings.json",
              R"({"ratingUrl": "https://store.test/app", "links": {"Privacy": "https://maker.test/p"},
                                  "crossPromoDefault": {"appUrl": "https://store.test/other"}})");
    AcceptedBefore();
    BuildWithShippedAssets();
    Seconds(1.2);
    ExpectEveryShape({"Animals", "GrownUpsButton", "MuteMusicToggle", "MuteEffectsToggle"}, nullptr, 0.6);

    Tap("GrownUpsButton");
    Frames(1);
    // A dialog's own controls, and nothing of the menu behind it.
    auto expectOnly = [this](const std::vector<std::string>& names) {
        for (const Shape& shape : Shapes) {
            Turn(shape);
            Frames(1);
            const Json dump = Dump();
            ExpectLaidOutFor(dump, shape, names);
            // Together with the check that each name is present, an equal count leaves no room for
            // a control from behind the dialog.
            EXPECT_EQ(dump["controls"].size(), names.size()) << dump["controls"].dump();
        }
    };
    // Twelve controls in all: delete, close and the ten digits.
    std::vector<std::string> keys{"GateDelete", "GateClose"};
    for (char digit = '0'; digit <= '9'; ++digit)
        keys.push_back("GateKey" + std::string(1, digit));
    expectOnly(keys);
    // The number is asked of the controller and typed digit by digit, so the test works whatever
    // number the gate requests.
    for (char digit : Get<ParentalGateController>().RequestedNumber())
        Tap("GateKey" + std::string(1, digit));
    Seconds(1.1);
    expectOnly({"GrownUpsMusicVolume", "GrownUpsEffectsVolume", "GrownUpsLeftHanded", "GrownUpsTermsButton",
                "GrownUpsDeleteButton", "GrownUpsLinkPrivacy", "GrownUpsCloseButton", "GrownUpsQuitButton",
                "GrownUpsMyPagesButton"});

    // Closing leads back to the menu, where OpenTheCat has to start.
    Tap("GrownUpsCloseButton");
    Seconds(0.6);
    OpenTheCat();
    ExpectEveryShape({"Animals-Cat", "Color0", "DoneButton", "UndoButton", "CleanButton", "RateUsButton",
                      "CrossPromoButton"},
                     "Animals-Cat");
}

} // namespace
} // namespace tintwell::test
