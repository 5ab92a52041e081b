/*
 * Checks which rectangles a texture reports as changed after writes, copies and fills.
 * TakeDirtyRegions hands over the regions gathered so far and forgets them, so a second call in a
 * row returns nothing. The fixture empties the list once at the start, and each test then sees
 * only its own changes. Fixed cases compare exact rectangles, while random ones check coverage
 * pixel by pixel.
 */
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>
#include <random>

namespace engine {
namespace {

// 200 x 130: 4 x 3 tiles with partial ones at the right and the top.
class DirtyRegionTest : public testing::Test {
protected:
    // A new texture reports itself as wholly dirty, which would swallow every smaller region a
    // test looks for.
    DirtyRegionTest() { layer.TakeDirtyRegions(); }

    // The callback writes nothing: visiting tiles through ForEachTileInRect is enough to mark the
    // rectangle, clipped to the texture.
    void Touch(RectInt rect) {
        layer.ForEachTileInRect(rect, [](TileView&) {});
    }

    RenderTexture layer{200, 130};
};

TEST(DirtyRegionCreationTest, NewTexturesAreDirtyOnceAsAWhole) {
    RenderTexture layer(200, 130);
    EXPECT_EQ(layer.TakeDirtyRegions(), (std::vector<RectInt>{{0, 0, 200, 130}}));
    EXPECT_TRUE(layer.TakeDirtyRegions().empty());

    Texture sheet(Image(30, 20));
    EXPECT_EQ(sheet.TakeDirtyRegions(), (std::vector<RectInt>{{0, 0, 30, 20}}));
    EXPECT_TRUE(sheet.TakeDirtyRegions().empty());
}

TEST_F(DirtyRegionTest, WritesComeBackAsFewTightRectangles) {
    struct Case {
        const char* what;
        std::vector<RectInt> writes;
        std::vector<RectInt> expected;
    };
    // A write over a tile border is joined again: x 60 to 70 falls into 60 to 64 and 64 to 70 but
    // comes back as one rectangle. The clipped case runs from -5 to 295 and from 120 to 170, which
    // leaves 0 to 200 and 120 to 130. Regions are compared in order as well as in value.
    const Case cases[] = {
        {"one pixel", {{70, 5, 1, 1}}, {{70, 5, 1, 1}}},
        {"across a tile column border", {{60, 10, 10, 4}}, {{60, 10, 10, 4}}},
        {"across a tile row border", {{10, 50, 20, 30}}, {{10, 50, 20, 30}}},
        {"across four tiles", {{50, 50, 30, 30}}, {{50, 50, 30, 30}}},
        {"far apart", {{1, 1, 2, 2}, {150, 100, 3, 3}}, {{1, 1, 2, 2}, {150, 100, 3, 3}}},
        {"neighbour tiles, not touching", {{0, 0, 2, 2}, {64, 62, 2, 2}}, {{0, 0, 2, 2}, {64, 62, 2, 2}}},
        {"clipped at the edges", {{-5, 120, 300, 50}}, {{0, 120, 200, 10}}},
        {"whole texture", {{0, 0, 200, 130}}, {{0, 0, 200, 130}}},
    };
    for (const Case& c : cases) {
        for (RectInt write : c.writes)
            Touch(write);
        EXPECT_EQ(layer.TakeDirtyRegions(), c.expected) << c.what;
        // The cases share one layer, so each must leave it without regions for the next.
        EXPECT_TRUE(layer.TakeDirtyRegions().empty()) << c.what;
    }
}

TEST_F(DirtyRegionTest, RandomWritesAreAllCoveredByDisjointRegionsInsideTheTexture) {
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        std::vector<RectInt> writes;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < count; ++i) {
            // Some writes hang over an edge and some miss the texture altogether, such as one
            // starting at x = 205.
            std::uniform_int_distribution<int> coordinate(-20, 210), side(1, 70);
            writes.push_back({coordinate(random), coordinate(random), side(random), side(random)});
            Touch(writes.back());
        }
        const std::vector<RectInt> regions = layer.TakeDirtyRegions();
        for (std::size_t i = 0; i < regions.size(); ++i) {
            // Lies inside the texture, since cutting it to the texture's bounds changes nothing.
            EXPECT_EQ(RectInt::Intersect(regions[i], {0, 0, 200, 130}), regions[i]);
            for (std::size_t j = i + 1; j < regions.size(); ++j)
                EXPECT_TRUE(RectInt::Intersect(regions[i], regions[j]).Empty()) << "round " << round;
        }
        for (RectInt write : writes)
            for (int y = write.y; y < write.yMax(); ++y)
                for (int x = write.x; x < write.xMax(); ++x) {
                    // Regions stay inside the texture, so the parts of a write beyond it cannot be
                    // covered.
                    if (x < 0 || y < 0 || x >= 200 || y >= 130)
                        continue;
                    const bool covered = std::any_of(regions.begin(), regions.end(), [&](RectInt r) {
                        return !RectInt::Intersect(r, {x, y, 1, 1}).Empty();
                    });
                    ASSERT_TRUE(covered) << "round " << round << " pixel " << x << "," << y;
                }
    }
}

TEST_F(DirtyRegionTest, CopyingMarksOnlyTheTilesThatDiffer) {
    const auto snapshot = layer.Clone();
    layer.SetPixel(130, 70, {1, 2, 3, 4});
    // Drops the region of SetPixel itself, leaving only what the copy marks.
    layer.TakeDirtyRegions();

    layer.CopyFrom(*snapshot);
    // The copy marks the whole tile holding pixel (130, 70), not just that pixel. Once copied, no
    // tile differs, so the second copy marks nothing.
    EXPECT_EQ(layer.TakeDirtyRegions(), (std::vector<RectInt>{{128, 64, 64, 64}}));
    layer.CopyFrom(*snapshot);
    EXPECT_TRUE(layer.TakeDirtyRegions().empty());
}

TEST_F(DirtyRegionTest, WholeTextureChangesAreOneRegion) {
    layer.Fill({1, 2, 3, 4});
    EXPECT_EQ(layer.TakeDirtyRegions(), (std::vector<RectInt>{{0, 0, 200, 130}}));
    layer.Release();
    EXPECT_EQ(layer.TakeDirtyRegions(), (std::vector<RectInt>{{0, 0, 200, 130}}));
    // Copying from an Image marks the whole texture, unlike a copy from another RenderTexture,
    // which goes tile by tile.
    layer.CopyFrom(Image(200, 130));
    EXPECT_EQ(layer.TakeDirtyRegions(), (std::vector<RectInt>{{0, 0, 200, 130}}));
}

} // namespace
} // namespace engine
