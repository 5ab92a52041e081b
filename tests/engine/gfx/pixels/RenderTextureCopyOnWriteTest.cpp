/*
 * Checks that render textures share their tiles until one side writes, and that this sharing does
 * not show in the pixels. The fixture fills a layer from a noise image; the tests clone, copy,
 * write or release it and then look at two things: the pixels, read through Graphics::ReadPixels,
 * and the memory, counted in tiles. UniqueBytes covers the tiles one texture holds alone, while
 * DistinctBytes takes several textures and counts a tile they share once.
 */
#include "engine/gfx/Graphics.h"
#include "engine/gfx/RenderTexture.h"
#include "tests/engine/io/TestImages.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::NoiseImage;

constexpr std::size_t TileBytes = sizeof(TilePixels);

Image Pixels(const TextureBase& texture) {
    return Graphics::ReadPixels(texture)->Pixels();
}

// 3 x 2 tiles, the right column and the top row only partly used.
class RenderTextureCopyOnWriteTest : public testing::Test {
protected:
    const Image start = NoiseImage(150, 100, 3);
    RenderTexture layer{start};
};

TEST_F(RenderTextureCopyOnWriteTest, ACopyNobodyWritesHoldsNoPixelsOfItsOwn) {
    const auto copy = layer.Clone();
    RenderTexture copied(150, 100);
    copied.CopyFrom(layer);

    EXPECT_EQ(Pixels(*copy), start);
    EXPECT_EQ(Pixels(copied), start);
    EXPECT_EQ(copy->UniqueBytes(), 0u);
    EXPECT_EQ(copied.UniqueBytes(), 0u);
    const RenderTexture* all[] = {&layer, copy.get(), &copied};
    // Three textures of six tiles each, but the same six: a shared tile counts once, giving 6 and
    // not 18.
    EXPECT_EQ(RenderTexture::DistinctBytes(all), 6 * TileBytes);
    // Tiles get their memory when they are first written, so even a large new texture starts at
    // zero bytes.
    EXPECT_EQ(RenderTexture(4096, 4096).UniqueBytes(), 0u);
}

TEST_F(RenderTextureCopyOnWriteTest, WritingEitherSideNeverReachesTheOther) {
    const auto copy = layer.Clone();
    copy->SetPixel(140, 90, {1, 2, 3, 4});
    layer.SetPixel(0, 0, {5, 6, 7, 8});

    Image expectedCopy = start, expectedLayer = start;
    expectedCopy.SetPixel(140, 90, {1, 2, 3, 4});
    expectedLayer.SetPixel(0, 0, {5, 6, 7, 8});
    EXPECT_EQ(Pixels(*copy), expectedCopy);
    EXPECT_EQ(Pixels(layer), expectedLayer);
    // Each write copied just its own tile, which leaves each side alone with two tiles (its
    // written copy and the other side's original); the four others are still shared.
    EXPECT_EQ(copy->UniqueBytes(), 2 * TileBytes);
    EXPECT_EQ(layer.UniqueBytes(), 2 * TileBytes);
    const RenderTexture* both[] = {&layer, copy.get()};
    // Four tiles still shared plus two held alone by each side: 4 + 2 + 2 = 8.
    EXPECT_EQ(RenderTexture::DistinctBytes(both), 8 * TileBytes);
}

TEST_F(RenderTextureCopyOnWriteTest, RestoringASnapshotBringsBackItsPixelsBySharing) {
    const auto snapshot = layer.Clone();
    layer.Fill({9, 9, 9, 9});
    // Fill left the layer with pixels that differ from the snapshot's; the copy drops them and
    // takes the snapshot's tiles, so the layer ends with no bytes held alone.
    layer.CopyFrom(*snapshot);
    EXPECT_EQ(Pixels(layer), start);
    EXPECT_EQ(layer.UniqueBytes(), 0u);
}

TEST_F(RenderTextureCopyOnWriteTest, DeepCopyHoldsEveryTileOfItsOwn) {
    RenderTexture copy(150, 100);
    copy.DeepCopyFrom(layer);
    EXPECT_EQ(Pixels(copy), start);
    EXPECT_EQ(copy.UniqueBytes(), 6 * TileBytes);
    // The layer holds its six tiles alone too, which shows that the deep copy shares none of them.
    EXPECT_EQ(layer.UniqueBytes(), 6 * TileBytes);
}

TEST_F(RenderTextureCopyOnWriteTest, ReleaseFreesThePixelsAndLeavesAUsableTexture) {
    const auto snapshot = layer.Clone();
    layer.Release();
    EXPECT_EQ(layer.UniqueBytes(), 0u);
    EXPECT_EQ(Pixels(layer), Image(150, 100));
    // With the layer's share gone, the snapshot is the sole holder of the six tiles, so they turn
    // from shared to unique without being copied.
    EXPECT_EQ(snapshot->UniqueBytes(), 6 * TileBytes);
    EXPECT_EQ(Pixels(*snapshot), start);

    layer.SetPixel(149, 99, {1, 1, 1, 1});
    EXPECT_EQ(layer.GetPixel(149, 99), (Rgba8{1, 1, 1, 1}));
    // The write brings back memory for the one tile it touches; the other five stay without.
    EXPECT_EQ(layer.UniqueBytes(), TileBytes);
}

TEST_F(RenderTextureCopyOnWriteTest, ReleaseCanHandOverThePixelsForSomeoneElseToFree) {
    layer.SetPixel(0, 0, {1, 1, 1, 1}); // one tile of its own, five shared with the snapshot
    const auto snapshot = layer.Clone();
    layer.SetPixel(0, 0, {2, 2, 2, 2});
    std::vector<std::shared_ptr<TilePixels>> freed;
    layer.Release(freed);
    // The list receives the layer's share of six tiles, including the five that the snapshot also
    // holds. Clearing it below drops those shares, and the snapshot's own shares keep its pixels
    // alive.
    EXPECT_EQ(freed.size(), 6u);
    EXPECT_EQ(layer.UniqueBytes(), 0u);
    EXPECT_EQ(Pixels(layer), Image(150, 100));
    freed.clear();
    EXPECT_EQ(snapshot->GetPixel(0, 0), (Rgba8{1, 1, 1, 1}));
    EXPECT_EQ(snapshot->GetPixel(149, 99), start.GetPixel(149, 99));
}

TEST_F(RenderTextureCopyOnWriteTest, CopiesFromImagesAndTexturesOfTheSameSizeOnly) {
    const Image other = NoiseImage(150, 100, 4);
    layer.CopyFrom(Texture(other));
    EXPECT_EQ(Pixels(layer), other);
    layer.CopyFrom(start);
    EXPECT_EQ(Pixels(layer), start);

    EXPECT_THROW(layer.CopyFrom(Image(150, 99)), std::invalid_argument);
    EXPECT_THROW(layer.CopyFrom(RenderTexture(151, 100)), std::invalid_argument);
    EXPECT_THROW(layer.DeepCopyFrom(RenderTexture(1, 1)), std::invalid_argument);
    EXPECT_EQ(Pixels(layer), start);
}

TEST_F(RenderTextureCopyOnWriteTest, TileWalkCoversARectExactlyOnceWithoutCrossingTiles) {
    const auto copy = layer.Clone();
    const RectInt rect{-10, 30, 200, 50}; // runs off the left and right edges
    std::vector<int> hits(150 * 100);
    copy->ForEachTileInRect(rect, [&](TileView& tile) {
        const RectInt part = tile.Rect();
        // xMax and yMax are exclusive, so the last pixel inside is one less; the first and last
        // pixel must fall in the same tile.
        EXPECT_EQ(part.x / TileSize, (part.xMax() - 1) / TileSize);
        EXPECT_EQ(part.y / TileSize, (part.yMax() - 1) / TileSize);
        for (int y = part.y; y < part.yMax(); ++y)
            for (int x = part.x; x < part.xMax(); ++x) {
                ++hits[static_cast<std::size_t>(y * 150 + x)];
                // Row takes a row of the texture, but its pointer starts at the part's left edge,
                // hence x - part.x.
                tile.Row(y)[x - part.x] = PackRgba({0, 0, 0, 255});
            }
    });
    Image expected = start;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 150; ++x) {
            const bool inside = y >= 30 && y < 80;
            EXPECT_EQ(hits[static_cast<std::size_t>(y * 150 + x)], inside ? 1 : 0) << x << "," << y;
            if (inside)
                expected.SetPixel(x, y, {0, 0, 0, 255});
        }
    EXPECT_EQ(Pixels(*copy), expected);
    // Writing through the walk has to unshare the tiles first, or the black would show up in the
    // layer as well.
    EXPECT_EQ(Pixels(layer), start);
}

TEST_F(RenderTextureCopyOnWriteTest, SamePixelsComparesWhatIsShownWhetherTilesAreSharedOrNot) {
    const auto snapshot = layer.Clone();
    RenderTexture deep(150, 100);
    deep.DeepCopyFrom(layer);
    EXPECT_TRUE(layer.SamePixels(*snapshot));
    EXPECT_TRUE(layer.SamePixels(deep)) << "equal pixels in tiles of their own";

    const Rgba8 was = layer.GetPixel(149, 99);
    layer.SetPixel(149, 99, {1, 2, 3, 4}); // the last pixel of the partly used corner tile
    EXPECT_FALSE(layer.SamePixels(*snapshot));
    layer.SetPixel(149, 99, was);
    // The write gave the layer a corner tile of its own, so equality has to come from comparing
    // pixels and not from finding the same tile on both sides.
    EXPECT_TRUE(layer.SamePixels(*snapshot)) << "written back as it was";

    RenderTexture empty(150, 100);
    RenderTexture cleared(150, 100);
    cleared.Fill({0, 0, 0, 0});
    EXPECT_TRUE(empty.SamePixels(cleared)) << "a tile without memory reads as transparent black";
    EXPECT_FALSE(empty.SamePixels(layer));
    EXPECT_FALSE(layer.SamePixels(RenderTexture(start.Width(), start.Height() + 1)));
}

TEST_F(RenderTextureCopyOnWriteTest, SinglePixelsAreBoundsChecked) {
    EXPECT_THROW(layer.GetPixel(150, 0), std::out_of_range);
    EXPECT_THROW(layer.SetPixel(0, -1, {}), std::out_of_range);
    EXPECT_EQ(layer.GetPixel(149, 99), start.GetPixel(149, 99));
}

} // namespace
} // namespace engine
