/*
 * Checks the undo stack's order, its limit and who owns a snapshot's pixels. Each snapshot is
 * filled with a marker in its red channel, which MarkerOf reads back to tell which one it is and
 * whether its pixels were released.
 */
#include "painting/UndoStack.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace tintwell {
namespace {

// Use a marker other than 0, since a released snapshot reads as 0.
std::shared_ptr<engine::RenderTexture> Snapshot(std::uint8_t marker) {
    auto texture = std::make_shared<engine::RenderTexture>(8, 8);
    texture->Fill({marker, 0, 0, 255});
    return texture;
}

std::uint8_t MarkerOf(const engine::RenderTexture& texture) {
    return texture.GetPixel(0, 0).r;
}

TEST(UndoStackTest, NeedsAtLeastOneStep) {
    EXPECT_THROW(UndoStack(0), std::invalid_argument);
    EXPECT_EQ(UndoStack(1).MaxUndoSteps(), 1);
}

TEST(UndoStackTest, HandsBackTheNewestFirstWithoutReleasingIt) {
    UndoStack stack(3);
    stack.SaveIntoUndoStack(Snapshot(1));
    stack.SaveIntoUndoStack(Snapshot(2));
    EXPECT_EQ(MarkerOf(*stack.Peek()), 2);
    EXPECT_EQ(stack.Count(), 2u);
    auto newest = stack.RemoveFromUndoStack();
    EXPECT_EQ(MarkerOf(*newest), 2);
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_EQ(MarkerOf(*stack.Peek()), 1);
}

TEST(UndoStackTest, WhenFullReleasesAndDropsTheOldest) {
    UndoStack stack(2);
    // Holding a second pointer lets the test look at the snapshot after the stack has dropped it.
    auto oldest = Snapshot(1);
    stack.SaveIntoUndoStack(oldest);
    stack.SaveIntoUndoStack(Snapshot(2));
    // The third save exceeds the limit of two, so marker 1 goes and 2 and 3 stay.
    stack.SaveIntoUndoStack(Snapshot(3));
    EXPECT_EQ(stack.Count(), 2u);
    EXPECT_EQ(MarkerOf(*oldest), 0) << "the dropped snapshot's pixels are freed";
    EXPECT_EQ(MarkerOf(*stack.RemoveFromUndoStack()), 3);
    EXPECT_EQ(MarkerOf(*stack.RemoveFromUndoStack()), 2);
    EXPECT_EQ(stack.Count(), 0u);
}

TEST(UndoStackTest, DestroyReleasesEverySnapshotHeld) {
    UndoStack stack(5);
    auto a = Snapshot(1), b = Snapshot(2);
    stack.SaveIntoUndoStack(a);
    stack.SaveIntoUndoStack(b);
    // Takes b off the stack, so Destroy finds only a to release.
    auto taken = stack.RemoveFromUndoStack();
    stack.Destroy();
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_EQ(MarkerOf(*a), 0);
    EXPECT_EQ(MarkerOf(*taken), 2) << "a snapshot handed out belongs to the caller";
}

TEST(UndoStackTest, AnEmptyStackRefusesToHandOutASnapshot) {
    UndoStack stack(1);
    // Both calls throw on an empty stack, so callers check Count first.
    EXPECT_THROW(stack.RemoveFromUndoStack(), std::logic_error);
    EXPECT_THROW(stack.Peek(), std::logic_error);
}

} // namespace
} // namespace tintwell
