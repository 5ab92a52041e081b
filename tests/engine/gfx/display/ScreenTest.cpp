/*
 * Checks the size and safe area that a scene's Screen reports, first with a fixed rectangle and
 * then with margins worked out against the current size.
 */
#include "engine/gfx/Screen.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

TEST(ScreenTest, TheSafeAreaIsTheWholeScreenUntilOneIsSet) {
    Scene scene;
    Screen& screen = Screen::Of(scene);
    EXPECT_EQ(&Screen::Of(scene), &screen);
    EXPECT_EQ(screen.Width(), 1280);
    EXPECT_EQ(screen.Height(), 800);
    screen.SetSize(800, 1280);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 800, 1280}));
    screen.SetSafeArea(Rect{0, 40, 800, 1200});
    // The resize leaves the rectangle as it was set, neither stretched nor reset to the new size.
    screen.SetSize(810, 1290);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 800, 1200}));
    screen.SetSafeArea(std::nullopt);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 810, 1290}));
    EXPECT_THROW(screen.SetSize(0, 10), std::invalid_argument);
}

TEST(ScreenTest, SafeMarginsFollowTheScreensSizeAndNeverCrossOver) {
    Scene scene;
    Screen& screen = Screen::Of(scene);
    screen.SetSize(1080, 2400);
    screen.SetSafeAreaInsets({10, 100, 20, 60});
    // The margins run left, top, right, bottom, and y counts from the bottom: 1080 - 10 - 20 =
    // 1050 wide and 2400 - 100 - 60 = 2240 high, starting at (10, 60).
    EXPECT_EQ(screen.SafeArea(), (Rect{10, 60, 1050, 2240}));
    screen.SetSize(2400, 1080);
    EXPECT_EQ(screen.SafeArea(), (Rect{10, 60, 2370, 920}));
    screen.SetSafeAreaInsets({700, 0, 800, 0});
    screen.SetSize(1000, 500);
    EXPECT_EQ(screen.SafeArea(), (Rect{700, 0, 0, 500})) << "margins wider than the screen leave nothing";
    screen.SetSafeArea(Rect{0, 40, 800, 400});
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 800, 400})) << "a rectangle replaces the margins";
}

} // namespace
} // namespace engine
