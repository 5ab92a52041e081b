/*
 * Runs the app with scripted taps, drags and drops to turn a picture into a page to paint, to see
 * unfit files turned down, and to remove a page again. Each test makes one AppRun, accepts the
 * terms in its data folder, draws the fixture picture and hands its path over with --import. The
 * script names its dumps and screenshots, and the checks read them by those names once the run has
 * ended. Later runs on the same AppRun share its data folder, which is how a test sees what
 * outlives a restart.
 */
#include "AppRun.h"
#include "engine/io/PngCodec.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace tintwell::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The fixture picture: a ring and a box drawn in dark ink on cream paper, 400 x 300 pixels.
constexpr int PictureWidth = 400, PictureHeight = 300;
// In the picture's own pixels, counted from its top-left corner like the points passed to InkAt
// and OnScreen.
constexpr engine::Vector2 RingCentre{120, 150};
constexpr float RingRadius = 80;

// The ring is inked where the distance from its centre is between 75 and 85, so on the centre's
// row it ends at x = 204. The box is a frame 10 pixels thick that starts at x = 230. The two never
// touch, which leaves three separate blank areas: inside the ring, inside the box and around both.
bool InkAt(int x, int y) { // y from the top
    const float d = std::hypot(x - RingCentre.x, y - RingCentre.y);
    const bool ring = std::abs(d - RingRadius) < 5;
    const bool insideBox = x >= 230 && x <= 370 && y >= 60 && y <= 140;
    const bool box = insideBox && (x < 240 || x > 360 || y < 70 || y > 130);
    return ring || box;
}

// Writes the fixture as a PNG into the artifacts, not the data folder, so that DataFiles never
// counts the source picture itself.
fs::path WriteDrawing(const AppRun& app, const std::string& name) {
    engine::Image picture(PictureWidth, PictureHeight);
    // InkAt counts rows from the top but the image counts them from the bottom, so the row is
    // flipped: y = 0 is stored in row 299. Without the flip the ring and box would be upside down
    // and the points the tests compute would miss them.
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x)
            picture.SetPixel(x, PictureHeight - 1 - y,
                             InkAt(x, y) ? engine::Rgba8{30, 30, 34, 255}
                                         : engine::Rgba8{246, 240, 226, 255});
    const fs::path file = app.Artifacts() / name;
    const std::vector<std::uint8_t> png = engine::EncodePng(picture);
    // Binary mode keeps the bytes as encoded; text mode would change line ends on Windows. The
    // temporary stream closes at the end of the statement, so the file is complete before the app
    // is started.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return file;
}

// Must come before the first run: the scripts here start at the menu and have no tap for the
// terms.
void AcceptTheTerms(const AppRun& app) {
    std::ofstream(app.DataDir() / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
}

// Every file of the data folder but the run's own lock and preferences.
std::set<std::string> DataFiles(const AppRun& app) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(app.DataDir()))
        if (entry.is_regular_file()) {
            // Relative paths with forward slashes, so the expected names can be written the same
            // way on every platform. The set also makes the comparison independent of the order in
            // which the folder is walked.
            const std::string path = fs::relative(entry.path(), app.DataDir()).generic_string();
            if (path != "tintwell.lock" && path != "preferences.json")
                files.insert(path);
        }
    return files;
}

// A point of the picture on the screen, with the open page's rectangle from a dump's "controls".
engine::Vector2 OnScreen(const Json& page, float x, float y) {
    // The page is given as left, top, width and height. The point is scaled by its share of the
    // picture: (200, 150) is half of 400 and half of 300, so it lands in the middle of the page.
    const float left = page[0], top = page[1], width = page[2], height = page[3];
    return {left + x / PictureWidth * width, top + y / PictureHeight * height};
}

// Takes a point counted from the top-left and flips it to the image's bottom-up rows. The fraction
// is cut off, so the point must lie on the screenshot.
engine::Rgba8 PixelAt(const engine::Image& screenshot, engine::Vector2 p) {
    return screenshot.GetPixel(static_cast<int>(p.x), screenshot.Height() - 1 - static_cast<int>(p.y));
}

// From the start of the menu to the last category, "My pages", and into its gallery.
Script& ToMyPages(Script& script) {
    // Swiping left turns the carousel towards its end. The pauses let each turn settle before the
    // next drag, and the longer one before the tap lets the last category come to rest.
    script.Wait(1.2);
    for (int swipe = 0; swipe < 4; ++swipe)
        script.Drag({1100, 420}, {150, 420}, 10).Wait(0.5);
    return script.Wait(1.5).Tap("MyPages").Wait(1.5);
}

// The first run imports and opens the page; the second is started without --import, so it can only
// show a page that was kept in the data folder.
TEST(Import, APictureBecomesAPageThatPaintsInsideItsLinesAndSurvivesARestart) {
    AppRun app("Import");
    AcceptTheTerms(app);
    const fs::path drawing = WriteDrawing(app, "drawing.png");
    Script import = app.NewScript();
    // The first wait holds until the page is made; then the carousel turns to its category by itself.
    import.Wait(0.1)
        .Wait(4)
        .Screenshot("menu")
        .Dump("menu")
        .Tap("MyPages")
        .Wait(1.5)
        .Screenshot("gallery")
        .Dump("gallery");
    import.Tap("MyPages-0001").Wait(1.5).Screenshot("opened").Dump("opened");
    ASSERT_EQ(app.Run(import, "import", AppRun::DefaultSeed, {"--import", drawing.string()}), 0)
        << app.Log("import");

    const Json menu = app.Dump("menu");
    EXPECT_EQ(menu["imported"], Json::array({"MyPages-0001"}));
    EXPECT_EQ(menu["menu"]["categories"].back(), "MyPages") << "after the shipped categories";
    EXPECT_EQ(menu["menu"]["focused"], "MyPages");
    const Json gallery = app.Dump("gallery");
    ASSERT_EQ(gallery["gallery"].size(), 1u);
    EXPECT_EQ(gallery["gallery"][0]["name"], "MyPages-0001");
    // A page that was just imported has no painting of its own yet.
    EXPECT_FALSE(gallery["gallery"][0]["painted"]);
    const engine::Image tiles = app.Screenshot("gallery");
    // Counts the tile's dark pixels by red alone: the ink has 30 and the paper 246, so a limit of
    // 100 parts them even where scaling has blended the edges a little.
    int inked = 0;
    ASSERT_TRUE(gallery["controls"].contains("MyPages-0001"));
    const Json tile = gallery["controls"]["MyPages-0001"];
    for (int y = tile[1]; y < tile[1].get<int>() + tile[3].get<int>(); ++y)
        for (int x = tile[0]; x < tile[0].get<int>() + tile[2].get<int>(); ++x)
            inked += PixelAt(tiles, {static_cast<float>(x), static_cast<float>(y)}).r < 100 ? 1 : 0;
    EXPECT_GT(inked, 50) << "the tile shows the page's lines, drawn from the page itself";

    const Json opened = app.Dump("opened");
    EXPECT_EQ(opened["drawing"], "MyPages-0001");
    EXPECT_EQ(opened["regions"], 3) << "the outside, the ring's inside and the box's inside";
    ASSERT_TRUE(opened["controls"].contains("MyPages-0001"));
    const Json page = opened["controls"]["MyPages-0001"];

    // A new run finds the page where it was, and a stroke that starts inside the ring stays there.
    const engine::Vector2 inside = OnScreen(page, RingCentre.x - 30, RingCentre.y);
    // At x = 220, between the ring's outer edge near 205 and the box at 230, and on row 150, below
    // the box's bottom edge at 140. It is blank paper on the stroke's path, so paint that leaked
    // out of the ring would show here.
    const engine::Vector2 beyond = OnScreen(page, RingCentre.x + RingRadius + 20, RingCentre.y);
    Script paint = app.NewScript();
    ToMyPages(paint).Dump("restarted").Tap("MyPages-0001").Wait(1.5);
    paint.Tap("Paint").Wait(0.3).Tap("Color5").Wait(0.3);
    // The stroke goes from x = 90 to x = 240 on the ring's middle row and so crosses its line
    // between 195 and 205. A stroke that stopped short of the line would prove nothing about
    // staying inside.
    paint.Drag(inside, OnScreen(page, RingCentre.x + RingRadius + 40, RingCentre.y))
        .Wait(1.2)
        .Screenshot("painted");
    paint.Tap("DoneButton").Wait(1.5).Dump("done");
    ASSERT_EQ(app.Run(paint, "paint"), 0) << app.Log("paint");

    EXPECT_EQ(app.Dump("restarted")["imported"], Json::array({"MyPages-0001"}));
    // The two pictures come from different runs, so this also relies on the page being laid out in
    // the same place after the restart.
    const engine::Image before = app.Screenshot("opened"), after = app.Screenshot("painted");
    EXPECT_NE(PixelAt(after, inside), PixelAt(before, inside)) << "paint inside the ring";
    EXPECT_EQ(PixelAt(after, beyond), PixelAt(before, beyond)) << "no paint past the ring's line";
    EXPECT_TRUE(fs::exists(app.DataDir() / "MyPages-0001.png"));
    EXPECT_TRUE(app.Dump("done")["gallery"][0]["painted"]);
}

// One good page is imported first, so that there is something the refused files could have
// damaged. The files are then dropped on the running app one after another.
TEST(Import, WhatCannotBecomeAPageIsOneLogLineAndAGentleNoAndTouchesNothing) {
    AppRun app("ImportRefused");
    AcceptTheTerms(app);
    const fs::path drawing = WriteDrawing(app, "drawing.png");
    std::ofstream(app.Artifacts() / "notes.txt") << "not a picture at all";
    const auto writePng = [&](const std::string& name, const engine::Image& image) {
        const std::vector<std::uint8_t> png = engine::EncodePng(image);
        std::ofstream(app.Artifacts() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    // Both are valid PNG files, one of only 40 x 30 pixels and one of a single light colour with
    // no line in it.
    writePng("tiny.png", engine::Image(40, 30, {30, 30, 30, 255}));
    writePng("blank.png", engine::Image(300, 200, {250, 248, 240, 255}));
    const std::vector<std::uint8_t> whole = engine::EncodePng(engine::Image(300, 200, {30, 30, 30, 255}));
    // Half of a valid file: it begins as a PNG should but its data breaks off.
    std::ofstream(app.Artifacts() / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(whole.size() / 2));
    // The last name is never written, so the app is given a path with no file behind it.
    const std::vector<std::string> refused = {"notes.txt", "tiny.png", "blank.png", "cut.png", "missing.png"};

    Script script = app.NewScript();
    script.Wait(0.1).Wait(2).Screenshot("before").Dump("before");
    for (std::size_t i = 0; i < refused.size(); ++i) {
        script.Drop(app.Artifacts() / refused[i]).Wait(0.4);
        // One picture of the message is enough, taken 0.4 seconds after the first drop while it is
        // still up.
        if (i == 0)
            script.Screenshot("no");
    }
    script.Wait(2).Screenshot("after").Dump("after");
    ASSERT_EQ(app.Run(script, "refuse", AppRun::DefaultSeed, {"--import", drawing.string()}), 0)
        << app.Log("refuse");

    // A single import leaves three files: the page's data, the page's picture and the original.
    // Comparing the whole set also catches leftovers of a refused file.
    const std::set<std::string> stored = {"imported/pages/MyPages-0001.json",
                                          "imported/pages/MyPages-0001.png",
                                          "imported/originals/MyPages-0001.png"};
    EXPECT_EQ(DataFiles(app), stored) << "nothing already there is touched";
    EXPECT_EQ(app.Dump("after")["imported"], Json::array({"MyPages-0001"}));
    const std::string log = app.Log("refuse");
    for (const std::string& file : refused) {
        const std::string line = (app.Artifacts() / file).string() + " cannot become a page: ";
        const std::size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << file << " in\n" << log;
        // Searches again from just past the first hit. If there was none, npos + 1 wraps to 0 and
        // the search finds nothing again, so a missing line fails only the check above.
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "one line for " << file;
    }
    // A 200 x 200 square about the middle of the 1280 x 800 screen: 540 + 100 = 640 and 300 + 100
    // = 400. More than 1000 of its 40000 pixels must change for the message to count as shown.
    const engine::RectInt centre{540, 300, 200, 200};
    EXPECT_GT(DifferingPixels(app.Screenshot("before"), app.Screenshot("no"), centre), 1000)
        << "the no shows in the middle of the screen";
    EXPECT_TRUE(SameInside(app.Screenshot("before"), app.Screenshot("after"), centre)) << "and goes again";
}

// The same drawing is imported twice and becomes two pages, so the second can show that removing
// the first leaves its neighbour alone.
TEST(Import, AGrownUpRemovesAPageWithItsFilesAndItsPaintingAndNothingElse) {
    AppRun app("ImportRemoved");
    AcceptTheTerms(app);
    const fs::path drawing = WriteDrawing(app, "drawing.png");
    ASSERT_EQ(app.Run(app.NewScript().Wait(3), "import", AppRun::DefaultSeed,
                      {"--import", drawing.string(), "--import", drawing.string()}),
              0)
        << app.Log("import");
    // Placeholder paintings, since only their names matter here. The first three belong to the
    // page to be removed; the other two, of the second page and of a shipped one, must stay.
    for (const char* file : {"MyPages-0001.png", "MyPages-0001.jpg", "MyPages-0001.replay",
                             "MyPages-0002.png", "Animals-Cat.png"})
        std::ofstream(app.DataDir() / file) << "a painting";
    // Taken after the placeholders are written, so that they count among the files that must go or
    // stay.
    const std::set<std::string> before = DataFiles(app);

    // The gate's number is known only once it is on the screen, so this run just reads it and the
    // next one types it. That works because both runs use the same seed and the same steps up to
    // the gate.
    ASSERT_EQ(app.Run(app.NewScript().Wait(1.2).Tap("GrownUpsButton").Wait(0.3).Dump("gate"), "gate"), 0)
        << app.Log("gate");
    Script script = app.NewScript();
    script.Wait(1.2).Tap("GrownUpsButton").Wait(0.3);
    for (char digit : GateDigits(app.Dump("gate")["gate"]))
        script.Tap("GateKey" + std::string(1, digit));
    script.Wait(1.2).Tap("GrownUpsMyPagesButton").Wait(1).Screenshot("my-pages").Dump("my-pages");
    script.Tap("MyPagesRemove-MyPages-0001").Wait(0.5).Tap("MyPagesRemoveConfirmButton").Wait(0.8);
    script.Screenshot("removed").Dump("removed");
    ASSERT_EQ(app.Run(script, "remove"), 0) << app.Log("remove");

    EXPECT_TRUE(app.Dump("my-pages")["screens"]["myPages"]);
    std::set<std::string> expected = before;
    // Each erase must find its file. A name that was not there before the removal would otherwise
    // pass as removed.
    for (const char* file : {"imported/pages/MyPages-0001.json", "imported/pages/MyPages-0001.png",
                             "imported/originals/MyPages-0001.png", "MyPages-0001.png", "MyPages-0001.jpg",
                             "MyPages-0001.replay"})
        ASSERT_EQ(expected.erase(file), 1u) << file;
    EXPECT_EQ(DataFiles(app), expected);
    const Json removed = app.Dump("removed");
    EXPECT_EQ(removed["imported"], Json::array({"MyPages-0002"}));
    EXPECT_TRUE(removed["controls"].contains("MyPagesRemove-MyPages-0002"));
    EXPECT_FALSE(removed["controls"].contains("MyPagesRemove-MyPages-0001"));
}

} // namespace
} // namespace tintwell::e2e
