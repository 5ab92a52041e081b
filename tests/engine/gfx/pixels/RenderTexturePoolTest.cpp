/*
 * Checks a pool that lends out render textures by size and takes them back for reuse. GetTemporary
 * prefers an idle texture of the same width and height to a new one, and ReleaseTemporary turns a
 * lent texture idle again. The tests tell reuse from a new texture by comparing addresses.
 */
#include "engine/gfx/RenderTexturePool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderTexturePoolTest, HandsAReleasedTextureOutAgainForItsSizeWithItsPixels) {
    RenderTexturePool pool;
    auto first = pool.GetTemporary(100, 80);
    first->Fill({1, 2, 3, 4});
    const RenderTexture* address = first.get();
    pool.ReleaseTemporary(first);
    first.reset();

    auto other = pool.GetTemporary(80, 100);
    EXPECT_NE(other.get(), address);
    auto again = pool.GetTemporary(100, 80);
    EXPECT_EQ(again.get(), address);
    // The four tiles written by Fill are still there: a reused texture comes with its old
    // contents, not cleared.
    EXPECT_EQ(again->UniqueBytes(), 4 * sizeof(TilePixels));
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_EQ(pool.LentCount(), 2u);
}

TEST(RenderTexturePoolTest, TexturesInUseAreNeverHandedOutTwice) {
    RenderTexturePool pool;
    auto a = pool.GetTemporary(16, 16);
    auto b = pool.GetTemporary(16, 16);
    EXPECT_NE(a.get(), b.get());
}

TEST(RenderTexturePoolTest, RefusesTexturesItDidNotLendOrAlreadyHasBack) {
    test::LogCapture log;
    RenderTexturePool pool;
    auto lent = pool.GetTemporary(16, 16);
    pool.ReleaseTemporary(lent);
    pool.ReleaseTemporary(lent);
    pool.ReleaseTemporary(std::make_shared<RenderTexture>(16, 16));
    // Releasing nullptr is silent, so the two warnings come from the second release of lent and
    // from the foreign texture.
    pool.ReleaseTemporary(nullptr);

    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(pool.IdleCount(), 1u);
    auto a = pool.GetTemporary(16, 16);
    auto b = pool.GetTemporary(16, 16);
    EXPECT_EQ(a.get(), lent.get());
    EXPECT_NE(b.get(), lent.get());
}

TEST(RenderTexturePoolTest, ClearDropsIdleTexturesOnly) {
    RenderTexturePool pool;
    auto kept = pool.GetTemporary(16, 16);
    auto idle = pool.GetTemporary(16, 16);
    const RenderTexture* idleAddress = idle.get();
    pool.ReleaseTemporary(idle);
    const std::weak_ptr<RenderTexture> watch = idle;
    idle.reset();

    pool.Clear();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(pool.IdleCount(), 0u);
    pool.ReleaseTemporary(kept);
    EXPECT_EQ(pool.IdleCount(), 1u);
    // This hands out the texture of kept, which was alive alongside idle and so cannot have its
    // address.
    EXPECT_NE(pool.GetTemporary(16, 16).get(), idleAddress);
}

} // namespace
} // namespace engine
