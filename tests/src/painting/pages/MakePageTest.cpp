/*
 * Runs the page-making command-line tool as a separate process on small PNG drawings and judges it
 * by its exit status, its printed text and the files it leaves. The fixture writes the inputs into
 * a temporary folder and captures both output streams there. One test loads the finished page
 * through the app's own template loader and compares it with the drawing pixel by pixel, then
 * makes the page again without colour art and compares the two. The other feeds in bad arguments
 * and pictures and expects a one-line refusal and no output folder.
 */
#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/io/PngCodec.h"
#include "tests/src/painting/pages/LineDrawing.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tintwell::test {
namespace {

namespace fs = std::filesystem;

class MakePageTest : public testing::Test {
protected:
    struct Outcome {
        // The value std::system returns. Its non-zero values differ between platforms, so tests
        // compare it only with 0.
        int status;
        std::string out, err;
    };

    fs::path Write(const std::string& file, const engine::Image& image) const {
        const fs::path path = temp.Path() / file;
        const std::vector<std::uint8_t> bytes = engine::EncodePng(image);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the tool opens it. Binary mode keeps the PNG bytes free of newline
        // translation.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::string Read(const fs::path& path) const {
        // Stream-buffer iterators keep the spaces and newlines that formatted reading would skip.
        // A file that cannot be opened gives an empty string.
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    Outcome Run(const std::string& arguments) const {
        // The string goes to the shell as it stands, so the arguments must already be spelt the
        // way the shell splits them. Both streams land in fixed files that the next run
        // overwrites, which is why the outcome carries copies of their text.
        const std::string command = std::string(TINTWELL_MAKE_PAGE_EXE) + " " + arguments + " >" +
                                    (temp.Path() / "stdout").string() + " 2>" +
                                    (temp.Path() / "stderr").string();
        const int status = std::system(command.c_str());
        return {status, Read(temp.Path() / "stdout"), Read(temp.Path() / "stderr")};
    }

    engine::test::TempFolder temp;
};

// A box with a ring in it, at 100 pixels a unit: the paper outside, the paper between, the disc.
LineDrawing BoxAndRing() {
    LineDrawing drawing(240, 180);
    drawing.Box(30, 30, 210, 150, 6);
    // The ring's ink lies 27 to 33 pixels from its centre, clear of the box's inner edge, which is
    // 54 pixels away above and below. That leaves three closed areas.
    drawing.Ring(120, 90, 30, 6);
    return drawing;
}

TEST_F(MakePageTest, MakesAPageTheAppLoadsWhoseRegionsTileItUnderTheOutlineWithColouredTwins) {
    const LineDrawing drawing = BoxAndRing();
    engine::Image colors(240, 180, {40, 90, 230, 255});
    // The art is opaque red out to radius 30, the middle of the ring's line, and half-transparent
    // green round it, on a blue ground.
    for (int y = 40; y < 140; ++y)
        for (int x = 40; x < 200; ++x)
            colors.SetPixel(x, y,
                            std::hypot(x + 0.5 - 120, y + 0.5 - 90) < 30 ? engine::Rgba8{230, 20, 20, 255}
                                                                         : engine::Rgba8{20, 200, 40, 128});
    const fs::path lines = Write("lines.png", drawing.image), art = Write("colours.png", colors);
    const Outcome run = Run("--name Shapes-Ring --lines " + lines.string() + " --colors " + art.string() +
                            " --pixels-per-unit 100 --out " + (temp.Path() / "pages").string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("3 regions"), std::string::npos) << run.out;

    engine::Scene scene;
    AssetFolder assets(temp.Path());
    const ArtworkTemplate page = LoadArtworkTemplate(assets, scene, "pages/Shapes-Ring.json");
    const ArtworkTemplate twins = LoadArtworkTemplate(assets, scene, "pages/Shapes-Ring.colored.json");
    const auto renderers = page.root->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Asserted because the indexes below rely on it: three regions at 0 to 2, then the outline at
    // 3.
    ASSERT_EQ(renderers.size(), 4u);
    EXPECT_EQ(renderers[0]->GetObject().Name(), "Region01");
    EXPECT_EQ(renderers[3]->GetObject().Name(), "Outline");
    EXPECT_EQ(renderers[0]->sprite->TextureRect().width, 240 + 4) << "the paper outside is the whole page";
    EXPECT_EQ(renderers[0]->sprite->TextureRect().height, 180 + 4);
    const auto colored = twins.root->GetComponentsInChildren<engine::SpriteRenderer>(true);
    // Region n, counted from 0, has its base at 2n and its colour twin at 2n + 1, and one more
    // part follows at 6, so 3 * 2 + 1 = 7.
    ASSERT_EQ(colored.size(), 7u);
    EXPECT_NE(twins.sheet, page.sheet) << "the twins have a sheet of their own";
    EXPECT_EQ(colored[0]->GetObject().Name(), "Region01Base");
    const auto alphaAt = [](const engine::SpriteRenderer& part, engine::Vector2 world) {
        return part.sprite->AlphaAtLocal(world - part.GetTransform().LocalPosition().XY());
    };
    // Turns a world point into pixels at 100 a unit, adds the pivot to count from the sprite's
    // corner, then adds the texture rectangle's origin to land on the sheet.
    const auto colourAt = [&](const engine::SpriteRenderer& part, engine::Vector2 world) {
        const engine::Sprite& sprite = *part.sprite;
        const engine::Vector2 local = (world - part.GetTransform().LocalPosition().XY()) * 100.0f;
        const auto& sheet = dynamic_cast<const engine::Texture&>(*sprite.GetTexture()).Pixels();
        return sheet.GetPixel(
            sprite.TextureRect().x + static_cast<int>(std::floor(local.x + sprite.Pivot().x)),
            sprite.TextureRect().y + static_cast<int>(std::floor(local.y + sprite.Pivot().y)));
    };
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x) {
            // The page's centre is the world's origin, and the added half aims at pixel centres,
            // away from the borders between them. Pixel (0, 0) becomes (-1.195, -0.895).
            const engine::Vector2 world{(x + 0.5f - 120) / 100, (y + 0.5f - 90) / 100};
            int covering = 0;
            for (int part = 0; part < 3; ++part) {
                const std::uint8_t alpha = alphaAt(*renderers[static_cast<std::size_t>(part)], world);
                ASSERT_TRUE(alpha == 0 || alpha == 255) << x << ", " << y;
                covering += alpha == 255;
                const engine::SpriteRenderer& base = *colored[static_cast<std::size_t>(2 * part)];
                const engine::SpriteRenderer& twin = *colored[static_cast<std::size_t>(2 * part + 1)];
                ASSERT_EQ(alphaAt(base, world), alpha) << base.GetObject().Name() << " at " << x << ", " << y;
                ASSERT_EQ(alphaAt(twin, world), alpha) << twin.GetObject().Name() << " at " << x << ", " << y;
            }
            // Exactly one region owns each pixel, those under the lines included: 0 would be a
            // hole and 2 an overlap.
            ASSERT_EQ(covering, 1) << x << ", " << y;
            ASSERT_EQ(alphaAt(*renderers[3], world), drawing.image.GetPixel(x, y).a) << x << ", " << y;
        }
    // The disc's twin shows the colour art; half-transparent colour lies over white paper.
    const engine::SpriteRenderer& discTwin = *colored[5];
    EXPECT_EQ(discTwin.GetObject().Name(), "Region03Color");
    EXPECT_EQ(colourAt(discTwin, {0, 0}), (engine::Rgba8{230, 20, 20, 255}));
    // World x -0.6 is pixel column 60, in the green between box and ring. At alpha 128 over white,
    // red 20 gives 255 - 235 * 128 / 255 = 137, and green and blue give 227 and 147 the same way.
    EXPECT_EQ(colourAt(*colored[3], {-0.6f, 0}), (engine::Rgba8{137, 227, 147, 255}));
    EXPECT_EQ(colored[6]->sortingLayerID,
              engine::SortingLayers::Of(colored[6]->GetScene()).NameToID("Colored"));

    // The page is the page made without colours: a painting made before its twins existed still fits it.
    const Outcome plain = Run("--name Shapes-Ring --lines " + lines.string() +
                              " --pixels-per-unit 100 --out " + (temp.Path() / "plain").string());
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(Read(temp.Path() / "plain" / "Shapes-Ring.png"),
              Read(temp.Path() / "pages" / "Shapes-Ring.png"));
    // The link to the twins may be the only difference between the two descriptions, so it is
    // checked, erased and the rest compared whole.
    nlohmann::json withTwins = nlohmann::json::parse(Read(temp.Path() / "pages" / "Shapes-Ring.json"));
    EXPECT_EQ(withTwins["coloredVersion"], "pages/Shapes-Ring.colored.json");
    withTwins.erase("coloredVersion");
    EXPECT_EQ(withTwins, nlohmann::json::parse(Read(temp.Path() / "plain" / "Shapes-Ring.json")));
    EXPECT_FALSE(fs::exists(temp.Path() / "plain" / "Shapes-Ring.colored.png"));
}

TEST_F(MakePageTest, RefusesBadInputWithOneClearLineAndWritesNothing) {
    const fs::path lines = Write("lines.png", BoxAndRing().image);
    const fs::path blank = Write("blank.png", engine::Image(64, 64));
    // Serves two cases: as colour art whose size differs from the 240 x 180 lines, and as line art
    // that is ink all over and leaves no paper.
    const fs::path small = Write("small.png", engine::Image(32, 32, {0, 0, 0, 255}));
    const fs::path text = temp.Path() / "notes.png";
    std::ofstream(text) << "not a picture";
    const std::string out = " --out " + (temp.Path() / "pages").string();
    const std::string good = " --lines " + lines.string() + " --pixels-per-unit 100";
    struct Case {
        std::string arguments, says;
    };
    const Case cases[] = {
        {"--lines " + lines.string() + " --pixels-per-unit 100" + out, "--name is missing"},
        {"--name A-B --lines " + (temp.Path() / "none.png").string() + " --pixels-per-unit 100" + out,
         "cannot read"},
        {"--name A-B --lines " + text.string() + " --pixels-per-unit 100" + out, "is not a readable PNG"},
        {"--name A-B" + good + " --colors " + small.string() + out, "the colour art is 32 x 32"},
        {"--name A-B --lines " + lines.string() + " --pixels-per-unit many" + out, "must be a number"},
        {"--name A-B --lines " + lines.string() + " --pixels-per-unit 0" + out, "positive"},
        {"--name ../A-B" + good + out, "letters, digits"},
        {"--name A-B --lines " + blank.string() + " --pixels-per-unit 100" + out, "no lines"},
        {"--name A-B" + good + " --size 3" + out, "unknown option \"--size\""},
        {"--name A-B --lines " + small.string() + " --pixels-per-unit 100" + out, "no area wide enough"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = Run(c.arguments);
        EXPECT_NE(run.status, 0);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(run.err.rfind("tintwell-make-page: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // The cases share one output folder, so a single run that creates it fails its own case
        // and those after it.
        EXPECT_FALSE(fs::exists(temp.Path() / "pages")) << run.err;
    }
}

} // namespace
} // namespace tintwell::test
