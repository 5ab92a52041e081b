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
    screen.SetSize(810, 1290);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 40, 800, 1200}));
    screen.SetSafeArea(std::nullopt);
    EXPECT_EQ(screen.SafeArea(), (Rect{0, 0, 810, 1290}));
    EXPECT_THROW(screen.SetSize(0, 10), std::invalid_argument);
}

} // namespace
} // namespace engine
