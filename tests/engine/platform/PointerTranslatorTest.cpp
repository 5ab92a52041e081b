/*
 * Checks how mouse, finger and wheel input in window units becomes pointer events in output
 * pixels, counted from the bottom left. The translator keeps state between calls: a motion gives
 * an event while its button is held and none otherwise, and a finger keeps its pointer id from
 * down to up. The calls in each test therefore depend on the ones before them.
 */
#include "engine/platform/PointerTranslator.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = RawPointerEvent::Kind;

// A 640 × 400 window whose output has twice as many pixels.
class PointerTranslatorTest : public ::testing::Test {
protected:
    PointerTranslatorTest() { pointers.SetSizes(640, 400, 1280, 800); }
    PointerTranslator pointers;
};

TEST_F(PointerTranslatorTest, TheLeftButtonIsPointerZeroInPixelsFromTheBottomLeft) {
    EXPECT_FALSE(pointers.MouseMotion(10, 10)) << "a hovering mouse is no pointer";
    EXPECT_FALSE(pointers.MouseButton(true, 3, 10, 10)) << "only the left button";
    const auto down = pointers.MouseButton(true, PointerTranslator::LeftButton, 100, 50);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, Kind::Down);
    EXPECT_EQ(down->pointerId, 0);
    // Both axes double, and y is then flipped: x = 2 × 100 = 200, y = 800 - 2 × 50 = 700.
    EXPECT_EQ(down->position, (Vector2{200, 700}));
    const auto move = pointers.MouseMotion(320, 200);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->position, (Vector2{640, 400}));
    const auto up = pointers.MouseButton(false, PointerTranslator::LeftButton, 0, 400);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->kind, Kind::Up);
    EXPECT_EQ(up->position, (Vector2{0, 0}));
    EXPECT_FALSE(pointers.MouseMotion(5, 5));
}

TEST_F(PointerTranslatorTest, FingersGetTheirOwnPointersWhileDown) {
    // Fingers come as fractions of the window, measured from the top left: x = 0.25 × 1280 = 320,
    // y = 800 - 0.25 × 800 = 600.
    const auto a = pointers.Finger(Kind::Down, 0, 0.25f, 0.25f);
    const auto b = pointers.Finger(Kind::Down, 7, 0.5f, 1.0f);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->pointerId, 1);
    EXPECT_EQ(b->pointerId, 2);
    EXPECT_EQ(a->position, (Vector2{320, 600}));
    EXPECT_EQ(b->position, (Vector2{640, 0}));
    EXPECT_EQ(pointers.Finger(Kind::Move, 7, 0.5f, 0.5f)->pointerId, 2);
    EXPECT_EQ(pointers.Finger(Kind::Up, 0, 0.25f, 0.25f)->pointerId, 1);
    EXPECT_FALSE(pointers.Finger(Kind::Move, 0, 0.3f, 0.3f)) << "a lifted finger";
    // The same finger coming down again gets a fresh id, 3, although its old id 1 is free; finger
    // 7 still holds 2.
    EXPECT_EQ(pointers.Finger(Kind::Down, 0, 0.1f, 0.1f)->pointerId, 3);
}

TEST_F(PointerTranslatorTest, TheRightButtonDragsAndTheWheelTurnsWhereThePointerIs) {
    using MouseKind = RawMouseEvent::Kind;
    EXPECT_FALSE(pointers.SecondaryMotion(10, 10)) << "no drag before the press";
    EXPECT_FALSE(pointers.SecondaryButton(true, PointerTranslator::LeftButton, 10, 10));
    const auto down = pointers.SecondaryButton(true, PointerTranslator::RightButton, 100, 50);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, MouseKind::SecondaryDown);
    EXPECT_EQ(down->position, (Vector2{200, 700}));
    EXPECT_FALSE(pointers.MouseMotion(120, 50)) << "the right button is no touch";
    const auto move = pointers.SecondaryMotion(120, 50);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, MouseKind::SecondaryMove);
    EXPECT_EQ(move->position, (Vector2{240, 700}));
    EXPECT_EQ(pointers.SecondaryButton(false, PointerTranslator::RightButton, 120, 50)->kind,
              MouseKind::SecondaryUp);
    EXPECT_FALSE(pointers.SecondaryMotion(130, 50));
    // The wheel needs no press first, and its notches keep their sign and size; the position alone
    // is scaled.
    const RawMouseEvent wheel = pointers.Wheel(320, 200, -1.5f);
    EXPECT_EQ(wheel.kind, MouseKind::Wheel);
    EXPECT_EQ(wheel.position, (Vector2{640, 400}));
    EXPECT_EQ(wheel.wheelNotches, -1.5f);
}

} // namespace
} // namespace engine
