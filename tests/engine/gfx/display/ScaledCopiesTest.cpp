#include "engine/gfx/sdl/ScaledCopies.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace engine::test {
namespace {

// A window of a stretch has exactly the whole stretch's pixels where it lies, before and after its
// texture changes, mirrored or not, with either filter.
TEST(ScaledCopies, AWindowOfAStretchHasTheWholeStretchsPixelsThereAndFollowsItsTexture) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    std::mt19937 random(3);
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    for (int i = 0; i < pixels->pitch * pixels->h; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    ScaledCopies copies;
    for (const int flip : {0, int(SDL_FLIP_HORIZONTAL), int(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)})
        for (const bool linear : {true, false}) {
            SCOPED_TRACE(testing::Message() << "flip " << flip << " linear " << linear);
            const ScaledCopies::Key whole{1, {2, 3, 25, 15}, 175, 105, flip, linear, {0, 0, 175, 105}};
            ScaledCopies::Key window = whole;
            window.window = {61, 37, 53, 29};
            for (int change = 0; change < 3; ++change) {
                if (change > 0) {
                    const int x = 2 + static_cast<int>(random() % 25),
                              y = 3 + static_cast<int>(random() % 15);
                    std::memset(bytes + y * pixels->pitch + x * 4, change * 90, 4);
                    copies.Changed(1, {x, y, 1, 1});
                }
                const SDL_Surface* all = copies.Get(whole, pixels);
                const SDL_Surface* part = copies.Get(window, pixels);
                ASSERT_EQ(part->w, 53);
                ASSERT_EQ(part->h, 29);
                int differing = 0;
                for (int y = 0; y < part->h; ++y)
                    differing += std::memcmp(static_cast<const std::uint8_t*>(part->pixels) + y * part->pitch,
                                             static_cast<const std::uint8_t*>(all->pixels) +
                                                 (y + 37) * all->pitch + 61 * 4,
                                             static_cast<std::size_t>(part->w) * 4) != 0;
                EXPECT_EQ(differing, 0) << "change " << change;
            }
        }
    SDL_FreeSurface(pixels);
}

} // namespace
} // namespace engine::test
