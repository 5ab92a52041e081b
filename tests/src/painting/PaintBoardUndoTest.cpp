/*
 * Checks undo by comparing whole copies of the layer's pixels: strokes push snapshots, Undo takes
 * the latest one back, and the page counts as dirty while a stroke is left to undo. The fixture
 * opens the page with room for three steps and keeps the untouched pixels for comparison.
 */
#include "tests/src/painting/PaintBoardFixture.h"

#include <vector>

namespace tintwell::test {
namespace {

class PaintBoardUndoTest : public PaintBoardFixture {
protected:
    PaintBoardUndoTest() {
        AddBrush("Marker", true);
        paint->maxUndoSteps = 3;
        Open();
        Select("Marker");
        opened = Pixels(Layer());
    }
    // A short stroke on its own row of Region01.
    void StrokeNumber(int n) {
        // Strokes 0 to 3 run at heights -0.4, -0.2, 0 and 0.2, so each one changes pixels of its
        // own and a wrong undo shows.
        const float y = -0.4f + 0.2f * static_cast<float>(n);
        Stroke({-0.3f, y}, {0.3f, y}, 3);
    }

    engine::Image opened;
};

TEST_F(PaintBoardUndoTest, AnUndoRightAfterOpeningDoesNothing) {
    paint->Undo();
    EXPECT_FALSE(paint->IsDirty());
    EXPECT_EQ(Pixels(Layer()), opened);
}

TEST_F(PaintBoardUndoTest, TwoStrokesAndTwoUndosGiveThePageAsOpenedAndLeaveItUnchanged) {
    StrokeNumber(0);
    StrokeNumber(1);
    ASSERT_NE(Pixels(Layer()), opened);
    EXPECT_TRUE(paint->IsDirty());
    paint->Undo();
    EXPECT_TRUE(paint->IsDirty()) << "one stroke is left";
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), opened);
    EXPECT_FALSE(paint->IsDirty()) << "leaving saves nothing and marks nothing";
}

TEST_F(PaintBoardUndoTest, OnlyTheLastMaxUndoStepsStrokesCanBeTakenBack) {
    StrokeNumber(0);
    // Four strokes against a limit of three: the fourth pushes out the snapshot from before stroke
    // 0, so this is the furthest state that undo can reach.
    const engine::Image afterFirst = Pixels(Layer());
    for (int n = 1; n <= 3; ++n)
        StrokeNumber(n);
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 3u);
    for (int i = 0; i < 3; ++i)
        paint->Undo();
    EXPECT_EQ(Pixels(Layer()), afterFirst);
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), afterFirst);
}

TEST_F(PaintBoardUndoTest, EachUndoStepsBackExactlyOneStroke) {
    // states[n] is the page just before stroke n, with the opened page at 0, so undoing stroke n
    // must bring back states[n].
    std::vector<engine::Image> states{opened};
    for (int n = 0; n < 3; ++n) {
        StrokeNumber(n);
        states.push_back(Pixels(Layer()));
    }
    for (int n = 2; n >= 0; --n) {
        paint->Undo();
        EXPECT_EQ(Pixels(Layer()), states[static_cast<std::size_t>(n)]) << "after undoing stroke " << n;
    }
}

TEST_F(PaintBoardUndoTest, StrokingAfterAnUndoStartsFromTheRestoredPage) {
    StrokeNumber(0);
    paint->Undo();
    // On another row than stroke 0, so that any remains of the undone stroke would survive the
    // second undo and be seen.
    StrokeNumber(1);
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), opened);
}

TEST_F(PaintBoardUndoTest, ClosingEmptiesTheStackForTheNextDrawing) {
    StrokeNumber(0);
    // Opening again without an undo leaves stroke 0's snapshot for the closing to clear.
    Open();
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u);
    paint->Undo();
    EXPECT_FALSE(paint->IsDirty());
}

} // namespace
} // namespace tintwell::test
