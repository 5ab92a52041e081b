/*
 * Checks the page checker from both sides: pages fresh from the builder must pass without a
 * message, and pages broken in one chosen way must draw the message for that fault. Drawings go
 * through BuildPage, and PageLayout::Of turns the resulting artwork and sheet into a map with one
 * part number per pixel. The broken pages come either from building with other widths than the
 * checker is given or from overwriting part numbers in a copy of a sound layout.
 */
#include "painting/pages/PageCheck.h"

#include "engine/io/PngCodec.h"
#include "painting/pages/PageBuilder.h"
#include "tests/src/painting/pages/LineDrawing.h"
#include "tests/support/FileContents.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tintwell::test {
namespace {

using testing::Contains;
using testing::HasSubstr;

// A box open by a gap of 8 at the top, a sliver 4 wide between two walls inside it, and a ring
// nested beside them; closing width 12, finger 8.
LineDrawing GapSliverAndRing() {
    LineDrawing drawing(220, 160);
    drawing.Box(20, 20, 200, 140, 5, 100, 108);
    drawing.Bar(60, 25, 64, 135);
    drawing.Bar(68, 25, 72, 135);
    drawing.Ring(140, 80, 30, 5);
    return drawing;
}

constexpr PageCheckOptions Rules{.gapWidth = 12, .minWidth = 8};

PageLayout Built(const LineDrawing& drawing, float gapWidth, float minWidth) {
    PageSource source;
    source.name = "Test-Page";
    source.lines = &drawing.image;
    source.pixelsPerUnit = 100;
    // These widths may differ from the ones CheckPage is given later, which is how two of the
    // cases below get their faulty pages.
    source.regions.gapWidth = gapWidth;
    source.regions.minWidth = minWidth;
    const BuiltPage built = BuildPage(source);
    return PageLayout::Of(built.artwork, built.sheet);
}

std::size_t At(const PageLayout& page, int x, int y) {
    // Row by row from y = 0, widened before multiplying so that the product is not computed in
    // int.
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x);
}

TEST(PageCheckTest, APageTheBuilderMakesIsSound) {
    const PageLayout page = Built(GapSliverAndRing(), Rules.gapWidth, Rules.minWidth);
    ASSERT_EQ(page.width, 220);
    ASSERT_EQ(page.height, 160);
    EXPECT_EQ(page.parts.size(), 4u) << "outside, left of the walls, right of them, the disc";
    EXPECT_THAT(CheckPage(page, Rules), testing::IsEmpty());
}

TEST(PageCheckTest, EachRuleFailsWhenBroken) {
    const PageLayout sound = Built(GapSliverAndRing(), Rules.gapWidth, Rules.minWidth);
    // Part numbers are read off the map instead of assumed: (90, 80) is paper between the right
    // wall and the ring, (140, 80) the ring's centre.
    const std::int32_t right = sound.part[At(sound, 90, 80)], disc = sound.part[At(sound, 140, 80)];
    ASSERT_NE(right, disc);
    struct Case {
        std::string name;
        std::function<PageLayout()> page;
        std::string says;
    };
    const auto tampered = [&](std::function<void(PageLayout&)> change) {
        // Each call changes a fresh copy, so the cases cannot affect one another. The sound layout
        // is held by reference and has to outlive the cases.
        return [&sound, change] {
            PageLayout page = sound;
            change(page);
            return page;
        };
    };
    const Case cases[] = {
        {"the gap left open", [] { return Built(GapSliverAndRing(), 0, Rules.minWidth); },
         "spans 2 areas that the lines close off"},
        {"the sliver a region", [] { return Built(GapSliverAndRing(), Rules.gapWidth, 2); },
         "narrower than a finger (8)"},
        {"the disc under the ring's outer half", tampered([&](PageLayout& page) {
             // At mid-height these columns lie about 31.5 and 30.5 from the ring's centre: past
             // the line's middle at 30, still within its ink, which ends at 32.5.
             for (int y = 70; y < 90; ++y)
                 for (int x = 108; x < 110; ++x)
                     page.part[At(page, x, y)] = disc;
         }),
         "reaches past the middle of a line"},
        {"the disc over the paper beyond the ring", tampered([&](PageLayout& page) {
             // Between 34 and 40 pixels from the centre, so beyond the ink and on the right-hand
             // area's paper.
             for (int x = 100; x < 106; ++x)
                 page.part[At(page, x, 80)] = disc;
         }),
         "reaches past a line into another area"},
        {"the disc split", tampered([&](PageLayout& page) {
             for (int y = 60; y < 100; ++y)
                 for (int x = 140; x < 160; ++x)
                     page.part[At(page, x, y)] = right;
         }),
         "split between"},
        {"a pixel left out",
         tampered([&](PageLayout& page) { page.part[At(page, 5, 5)] = PageLayout::NoPart; }),
         "1 page pixels belong to no part, the first at (5, 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fault may break several rules at once, so it is enough that one of the messages
        // fits.
        EXPECT_THAT(CheckPage(c.page(), Rules), Contains(HasSubstr(c.says)));
    }
}

TEST(PageCheckTest, ABumpOfPaperANeighboursFloodWentRoundJoinsItInsteadOfStayingASliver) {
    // Where a planet's ring ends in a wedge between two thick curves (from Space-Planet, 140 pixels a
    // unit, closing width 13.8 from the whole page): the paper there rises just above the closing
    // ball in a spot the wedge's flood surrounds.
    const engine::Image lines = engine::DecodePng(engine::test::ReadFileBytes(
        std::filesystem::path(TINTWELL_SOURCE_DIR) / "tests/src/painting/pages/ring-end-lines.png"));
    PageSource source;
    source.name = "Space-RingEnd";
    source.lines = &lines;
    source.pixelsPerUnit = 140;
    source.regions.gapWidth = 13.8f;
    const BuiltPage page = BuildPage(source);
    EXPECT_EQ(page.regionCount, 3);
    // The check gets the closing width the build used, while the finger width is left at its
    // default in both.
    EXPECT_THAT(CheckPage(PageLayout::Of(page.artwork, page.sheet), {.gapWidth = 13.8f}), testing::IsEmpty());
}

} // namespace
} // namespace tintwell::test
