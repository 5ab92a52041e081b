/*
 * Checks how line art is divided into regions, and the two helpers for nearest sites and connected
 * areas. The region tests draw shapes with known coordinates, extract a map with one label per
 * pixel and compare labels at chosen points, region counts and measured widths. Between them they
 * fix the rules for gaps, slivers, narrow channels and anti-aliased edges. The helpers are tested
 * on plain arrays, one against a brute-force search and the other against a grid written out by
 * hand.
 */
#include "painting/pages/RegionExtractor.h"

#include "painting/pages/ConnectedAreas.h"
#include "painting/pages/NearestSites.h"
#include "tests/src/painting/pages/LineDrawing.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

namespace tintwell::test {
namespace {

RegionMap Extract(const LineDrawing& drawing, float gapWidth, float minWidth) {
    return ExtractRegions(LineArt::FromImage(drawing.image), {.gapWidth = gapWidth, .minWidth = minWidth});
}

int LabelAt(const RegionMap& map, int x, int y) {
    // Labels lie row by row from y = 0, and a label is also the index of its region in
    // map.regions.
    return map.labels[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) +
                      static_cast<std::size_t>(x)];
}

TEST(RegionExtractorTest, NestedShapesAndTheOutsideAreRegionsThatTileThePageAndMeetInTheLinesMiddle) {
    LineDrawing drawing(200, 200);
    drawing.Box(20, 20, 180, 180, 6);
    drawing.Ring(100, 100, 40, 6);
    const RegionMap map = Extract(drawing, 10, 8);
    ASSERT_EQ(map.regions.size(), 3u);
    const int outside = LabelAt(map, 5, 5), between = LabelAt(map, 40, 100), inside = LabelAt(map, 100, 100);
    EXPECT_EQ(std::set<int>({outside, between, inside}).size(), 3u);
    EXPECT_EQ(outside, 0) << "regions are numbered in reading order";
    int total = 0;
    for (const Region& region : map.regions)
        total += region.area;
    // Together with the check that no label is negative, this shows that the regions share out the
    // whole page, ink included.
    EXPECT_EQ(total, 200 * 200);
    for (int label : map.labels)
        ASSERT_GE(label, 0);
    // The box's line is 6 pixels wide, x 20..25: its outer half goes outside, its inner half in.
    for (int x : {20, 21, 22})
        EXPECT_EQ(LabelAt(map, x, 100), outside) << x;
    for (int x : {23, 24, 25})
        EXPECT_EQ(LabelAt(map, x, 100), between) << x;
    const Region& disc = map.regions[static_cast<std::size_t>(inside)];
    // The ring's ink begins at radius 40 - 3 = 37, and one pixel less on either side gives 72. The
    // bounds below reach to radius 40 instead, since the disc also owns the inner half of the
    // line.
    EXPECT_NEAR(disc.inscribedWidth, 2 * (40 - 3 - 1), 2.0) << "to the paper's outermost pixels";
    EXPECT_NEAR(disc.bounds.x, 100 - 40, 1);
    EXPECT_NEAR(disc.bounds.width, 80, 2);
    EXPECT_EQ(map.regions[static_cast<std::size_t>(outside)].bounds, (engine::RectInt{0, 0, 200, 200}));
}

TEST(RegionExtractorTest, GapsUpToTheClosingWidthCloseAndWiderOnesLeak) {
    struct Case {
        int gap;
        float closingWidth;
        std::size_t regions;
    };
    // With closing width 10, gaps of 6 and 9 close and 14 leaks. Closing width 0 lets even the gap
    // of 6 leak, and a leak joins inside and outside into one region.
    for (const Case c : {Case{6, 10, 2}, Case{6, 0, 1}, Case{14, 10, 1}, Case{9, 10, 2}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << ", closing " << c.closingWidth);
        LineDrawing drawing(160, 160);
        // The end is the start plus the gap, which keeps odd gaps exact: 9 runs from 76 to 85,
        // where halving on both sides would give 8.
        drawing.Box(20, 20, 140, 140, 5, 80 - c.gap / 2, 80 - c.gap / 2 + c.gap);
        const RegionMap map = Extract(drawing, c.closingWidth, 4);
        EXPECT_EQ(map.regions.size(), c.regions);
        if (c.regions == 2) {
            // The box's top side covers y 135 to 139, so 132 is just inside the gap and 142 just
            // outside it.
            EXPECT_NE(LabelAt(map, 80, 80), LabelAt(map, 80, 150));
            // The border runs through the gap, not round the inside of the box.
            EXPECT_EQ(LabelAt(map, 80, 132), LabelAt(map, 80, 80));
            EXPECT_EQ(LabelAt(map, 80, 142), LabelAt(map, 80, 150));
        }
    }
}

TEST(RegionExtractorTest, AnAreaNarrowerThanAFingerJoinsTheLineAndANarrowTipStaysWithItsArea) {
    struct Case {
        int sliver;
        std::size_t regions;
    };
    // With a finger of 8, the sliver of 4 is no region, leaving the outside, left and right. The
    // sliver of 12 is a fourth.
    for (const Case c : {Case{4, 3}, Case{12, 4}}) {
        SCOPED_TRACE(testing::Message() << "sliver " << c.sliver);
        // A box split by two walls `sliver` apart; a short wall leaves a narrow open channel.
        LineDrawing drawing(200, 120);
        drawing.Box(10, 10, 190, 110, 4);
        drawing.Bar(96 - c.sliver, 10, 100 - c.sliver, 110);
        drawing.Bar(100, 10, 104, 110);
        // Leaves a channel from x 180 to 185 that is open only above y 90. At 6 pixels it is
        // narrower than both the closing width and the finger.
        drawing.Bar(176, 10, 180, 90);
        const RegionMap map = Extract(drawing, 10, 8);
        EXPECT_EQ(map.regions.size(), c.regions);
        const int left = LabelAt(map, 50, 60), right = LabelAt(map, 160, 60);
        EXPECT_NE(left, right);
        if (c.regions == 3) {
            // Split down its middle between the regions on either side, like a line.
            EXPECT_EQ(LabelAt(map, 96 - c.sliver, 60), left);
            // Walls and sliver together cover x 92 to 103 and act as one line with its middle at
            // 98, so 99, though paper, falls to the right.
            EXPECT_EQ(LabelAt(map, 99, 60), right);
        }
        // The channel between the short wall and the box's side opens into the right-hand area.
        for (int y : {20, 50, 80})
            EXPECT_EQ(LabelAt(map, 182, y), right) << y;
    }
}

TEST(RegionExtractorTest, DarkLinesOnWhitePaperReadLikeBlackInkOnTransparentPaperAndFringesArePaper) {
    LineDrawing inked(120, 120);
    inked.Box(10, 10, 110, 110, 6);
    for (int y = 16; y < 104; ++y)
        inked.Ink(16, y, 100); // an anti-aliased fringe inside the left side
    engine::Image onWhite(120, 120, {255, 255, 255, 255});
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const std::uint8_t ink = inked.image.GetPixel(x, y).a;
            // Full ink becomes black and the fringe's 100 becomes a light grey of 155, so both
            // pictures carry the same amounts of ink.
            const auto v = static_cast<std::uint8_t>(255 - ink);
            onWhite.SetPixel(x, y, {v, v, v, 255});
        }
    const RegionOptions options{.gapWidth = 6, .minWidth = 4};
    const RegionMap a = ExtractRegions(LineArt::FromImage(inked.image), options);
    const RegionMap b = ExtractRegions(LineArt::FromImage(onWhite), options);
    EXPECT_EQ(a.labels, b.labels);
    ASSERT_EQ(a.regions.size(), 2u);
    EXPECT_EQ(LabelAt(a, 16, 60), LabelAt(a, 60, 60));
    // The box is 100 wide and loses a line of 6 on either side, which leaves 88.
    EXPECT_NEAR(a.regions[1].inscribedWidth, 110 - 10 - 12, 2.0);
}

TEST(RegionExtractorTest, APageWithoutRoomForAFingerHasNoRegions) {
    LineDrawing drawing(40, 40);
    // Bars 2 wide with 2 of paper between them: no strip comes near the finger of 6, and the
    // result must be empty, not one region for the whole page.
    for (int x = 0; x < 40; x += 4)
        drawing.Bar(x, 0, x + 2, 40);
    const RegionMap map = Extract(drawing, 4, 6);
    EXPECT_TRUE(map.regions.empty());
}

TEST(NearestSitesTest, MatchesTheNearestSiteFoundByBruteForce) {
    std::mt19937 random(7);
    // Unequal sides, so that mixing up width and height would show.
    const int width = 37, height = 23;
    // Share 0 gives a grid without sites, where the distance must be Far and the site NoSite. The
    // others range from a site or two to half the grid.
    for (double share : {0.0, 0.002, 0.05, 0.5}) {
        std::vector<std::uint8_t> sites(static_cast<std::size_t>(width * height));
        std::bernoulli_distribution pick(share);
        for (auto& s : sites)
            s = pick(random);
        const NearestSites nearest = NearestSites::Of(sites, width, height);
        for (int p = 0; p < width * height; ++p) {
            std::int64_t best = NearestSites::Far;
            for (int q = 0; q < width * height; ++q)
                if (sites[static_cast<std::size_t>(q)]) {
                    const std::int64_t dx = p % width - q % width, dy = p / width - q / width;
                    best = std::min(best, dx * dx + dy * dy);
                }
            ASSERT_EQ(nearest.squaredDistance[static_cast<std::size_t>(p)], best) << share << " at " << p;
            const std::int32_t s = nearest.site[static_cast<std::size_t>(p)];
            if (best == NearestSites::Far) {
                ASSERT_EQ(s, NearestSites::NoSite);
                continue;
            }
            // Several sites can be equally near, so the test does not ask for a particular one,
            // only for a real site at the best distance.
            ASSERT_TRUE(sites[static_cast<std::size_t>(s)]);
            const std::int64_t dx = p % width - s % width, dy = p / width - s / width;
            ASSERT_EQ(dx * dx + dy * dy, best);
        }
    }
}

TEST(ConnectedAreasTest, FourNeighboursConnectAndDiagonalsDoNot) {
    // 1 1 0
    // 0 0 1
    // 1 0 1
    const std::vector<std::uint8_t> flags{1, 0, 1, 0, 0, 1, 1, 1, 0};
    const ConnectedAreas areas = ConnectedAreas::Of(flags, 3, 3);
    EXPECT_EQ(areas.count, 3);
    EXPECT_EQ(areas.area, (std::vector<std::int32_t>{0, -1, 1, -1, -1, 1, 2, 2, -1}));
}

} // namespace
} // namespace tintwell::test
