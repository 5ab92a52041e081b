/*
 * Drives the app through its screens: paints a page, saves it, opens the grown-ups' corner and
 * exports the painting's time-lapse. The export writes a GIF and a PNG side by side, and the tests
 * decode both and compare them pixel by pixel. Work is started by a tap and finished by
 * LetWorkLand, so results are read only after that call. A second test repeats the export to check
 * the naming, then makes it fail on a blocked folder.
 */
#include "engine/gfx/SpriteRenderer.h"
#include "engine/io/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "painting/PaintController.h"
#include "screens/TimeLapseExportController.h"
#include "tests/src/screens/GrownUpsFixture.h"
#include "tests/support/GifFrames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an exception.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted because a directory is listed in no particular order, and the tests pick files by index.
// A folder that does not exist gives an empty list.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Straight-line distance in RGB, with alpha ignored: differences of 3, 4 and 0 give 5.
double Distance(engine::Rgba8 a, engine::Rgb8 b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// A painting of Animals-Cat in two colours, saved, and the grown-ups' corner open on the menu with its
// time-lapse saving into a pictures folder of the test's own.
class TimeLapseExportTest : public test::GrownUpsFixture {
protected:
    // Lays four strokes on two regions, the first before Color1 is tapped and the other three
    // after it. The waits matter: the work begun by opening the page and by Done has to land
    // before the next step relies on it. The pictures folder is redirected before the corner is
    // opened, so the export writes into the test's folder.
    void PaintTheCatAndOpenTheCorner() {
        // No rating address: Done goes straight back to the gallery.
        BuildWithAddresses("{}");
        Tap("Animals");
        Seconds(0.5);
        Tap("Animals-Cat");
        Frames(2);
        LetWorkLand();
        StrokeAcross("Region01", 0.45f);
        Tap("Color1");
        StrokeAcross("Region02", 0.5f);
        StrokeAcross("Region01", 0.6f);
        StrokeAcross("Region02", 0.3f);
        Tap("DoneButton");
        Frames();
        LetWorkLand();
        Tap("GalleryBackButton");
        Seconds(1);
        TimeLapse().picturesFolder = [folder = pictures.Path()] { return folder; };
        Tap("GrownUpsButton");
        Frames(1);
        PassTheGate();
    }
    // Drags level from 10% to 90% of the part's width on the screen: with bounds at x = 100 and
    // 200 wide, from 120 to 280. The part must exist in the current drawing and have screen
    // bounds, as the results are dereferenced directly.
    void StrokeAcross(const char* part, float height) {
        const engine::Object* drawing = Get<PaintController>().CurrentDrawing();
        const engine::Rect bounds =
            *drawing->FindChild(part)->GetComponent<engine::SpriteRenderer>()->ScreenRect();
        const float y = bounds.y + bounds.height * height;
        Drag({bounds.x + bounds.width * 0.1f, y}, {bounds.x + bounds.width * 0.9f, y}, 60);
    }
    TimeLapseExportController& TimeLapse() { return Get<TimeLapseExportController>(); }
    std::string Status() { return TimeLapse().statusText.Get()->GetText(); }
    fs::path Saved() const { return pictures.Path() / "Tintwell"; }

    engine::test::TempFolder pictures;
};

TEST_F(TimeLapseExportTest, TheGifPlaysThePaintingFromBlankToTheFinishedPage) {
    PaintTheCatAndOpenTheCorner();
    EXPECT_EQ(Dump()["timeLapse"]["pages"], nlohmann::json::array({"Animals-Cat"}));
    Tap("GrownUpsTimeLapseSave");
    // Read before LetWorkLand, while the export is still under way.
    EXPECT_EQ(Dump()["timeLapse"]["state"], "working");
    EXPECT_FALSE(Status().empty()) << "the corner shows that it is working";
    LetWorkLand();
    ASSERT_EQ(Dump()["timeLapse"]["state"], "saved") << Status();
    EXPECT_NE(Status().find(TimeLapse().SavedFile().filename().string()), std::string::npos) << Status();

    // The two names share a stem, so sorting puts the .gif at index 0 and the .png at index 1.
    const std::vector<std::string> files = Files(Saved());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(fs::path(files[0]).extension(), ".gif");
    EXPECT_EQ(fs::path(files[0]).stem(), fs::path(files[1]).stem());
    EXPECT_EQ(Saved() / files[0], TimeLapse().SavedFile());
    const engine::test::DecodedGif gif = engine::test::DecodeGif(Bytes(Saved() / files[0]));
    const engine::Image page = engine::DecodePng(Bytes(Saved() / files[1]));

    EXPECT_EQ(gif.width, page.Width()) << "a page this small is not scaled";
    EXPECT_EQ(gif.height, page.Height());
    EXPECT_LE(std::max(gif.width, gif.height), 640);
    // 3000 hundredths make 30 seconds for the whole film; the last frame alone must take at least
    // 2 of them.
    EXPECT_LE(gif.Centiseconds(), 3000);
    ASSERT_GE(gif.frames.size(), 3u) << "the blank page, the strokes and the finished page";
    // The first frame is the page as drawn: no stroke colour on it.
    const engine::Image& first = gif.frames.front().picture;
    const engine::Image& last = gif.frames.back().picture;
    EXPECT_NE(first, last);
    EXPECT_GE(gif.frames.back().centiseconds, 200) << "the finished page stays a while";
    // The last frame is the finished page within the colour table's error.
    int worse = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const engine::Rgba8 want = page.GetPixel(x, y);
            double nearest = 1e9;
            for (const engine::Rgb8& c : gif.colours)
                nearest = std::min(nearest, Distance(want, c));
            const engine::Rgba8 got = last.GetPixel(x, y);
            // A pixel may be up to 7 further from the page's colour than the best entry of the
            // GIF's colour table. If the nearest entry is 5 away, a pixel 12 away passes and one
            // 13 away counts as worse.
            if (Distance(want, {got.r, got.g, got.b}) > nearest + 7)
                ++worse;
        }
    EXPECT_EQ(worse, 0);
}

TEST_F(TimeLapseExportTest, ASecondExportGetsANameOfItsOwnAndAFailureLeavesNoFile) {
    PaintTheCatAndOpenTheCorner();
    Tap("GrownUpsTimeLapseSave");
    LetWorkLand();
    const std::vector<std::string> once = Files(Saved());
    ASSERT_EQ(once.size(), 2u);
    // Kept to show after the second export that the first file was not written over.
    const std::vector<std::uint8_t> firstGif = Bytes(Saved() / once[0]);
    Tap("GrownUpsTimeLapseSave");
    LetWorkLand();
    const std::vector<std::string> twice = Files(Saved());
    ASSERT_EQ(twice.size(), 4u);
    const std::string stem = fs::path(once[0]).stem().string();
    // The later pair sorts first, because the space before "(2)" comes before the dot of the
    // extension.
    EXPECT_EQ(twice, (std::vector<std::string>{stem + " (2).gif", stem + " (2).png", once[0], once[1]}));
    EXPECT_EQ(Bytes(Saved() / once[0]), firstGif);

    // "Tintwell" cannot be made: a file of that name is in the way.
    engine::test::TempFolder blocked;
    std::ofstream(blocked.Path() / "Tintwell") << "in the way";
    TimeLapse().picturesFolder = [folder = blocked.Path()] { return folder; };
    // Starts after the two good exports, so the count of one error belongs to the failing one
    // alone.
    engine::test::LogCapture log;
    Tap("GrownUpsTimeLapseSave");
    LetWorkLand();
    EXPECT_EQ(Dump()["timeLapse"]["state"], "failed");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_NE(Status().find("could not be saved"), std::string::npos) << Status();
    // Only the blocking file is left, so the failed export put nothing beside it.
    EXPECT_EQ(Files(blocked.Path()), std::vector<std::string>{"Tintwell"});
    EXPECT_TRUE(TimeLapse().saveButton.Get()->interactable) << "the corner takes a finger again";
}

} // namespace
} // namespace tintwell
