/*
 * Tests how recorded commands are replayed over frames and how undo and clean mark strokes.
 * AddStroke fills the recorder, StartReplayAsync begins a pass that applies its first commands
 * before it returns, and Frame drives the rest. The replaced applyCommand draws nothing and just
 * logs the frame number, so pacing shows up as a list of frames.
 */
#include "painting/CommandsRecorder.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace tintwell::test {
namespace {

constexpr float FrameSeconds = 1.0f / 60;

// A recorder whose applied commands are logged with the frame they were applied in.
class CommandsRecorderTest : public ::testing::Test {
protected:
    CommandsRecorderTest() {
        recorder = scene.CreateObject("Recorder")->AddComponent<CommandsRecorder>();
        recorder->applyCommand = [this](Command&) { appliedInFrame.push_back(frame); };
    }
    // One stroke and `points` point commands.
    std::shared_ptr<StrokeCommand> AddStroke(int points, bool undone = false) {
        // The stroke has no part, which is enough here because the logging callback does not look
        // at the command.
        auto stroke =
            std::make_shared<StrokeCommand>("Marker", nullptr, engine::Vector3{}, engine::Color::White());
        stroke->SetIsUndone(undone);
        recorder->CaptureNewStroke(stroke);
        for (int i = 0; i < points; ++i)
            recorder->CapturePointProccess(std::make_shared<PointCommand>(engine::Vector3{}, 0.0f));
        return stroke;
    }
    void Frame() {
        // The counter goes up before the frame runs, so commands applied during the first frame
        // are logged as 1, and 0 marks those applied inside StartReplayAsync itself.
        ++frame;
        scene.RunFrame(FrameSeconds);
    }
    // Runs frames until the task ends; the number of frames it took.
    int FramesUntilDone(const engine::Task<void>& task) {
        int frames = 0;
        // The limit of 100 frames makes a pass that does not end fail a later check instead of
        // hanging the test.
        while (!task.IsDone() && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    }

    engine::Scene scene;
    CommandsRecorder* recorder;
    int frame = 0;
    std::vector<int> appliedInFrame;
};

TEST_F(CommandsRecorderTest, PacesThePassAndSkipsUndoneStrokesAtNoCost) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> strokes; // points, undone
        bool fromDrawingFile;
        std::vector<int> appliedInFrame;
        int passedCommands;
    };
    // A stroke counts as one command beside its points, so 12 points make 13. The wait goes by the
    // position in the list, not by the number applied. In the last case 3 commands are applied, 21
    // undone ones pass up to position 24, and 6 more reach position 30 before the first wait. That
    // puts 9 commands in frame 0 and 4 in frame 1, with 3 + 21 + 10 = 34 passed.
    const std::vector<Case> cases{
        {"thirteen commands wait after the sixth and the twelfth",
         {{12, false}},
         false,
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2},
         13},
        {"from a drawing file the whole list passes at once",
         {{12, false}},
         true,
         std::vector<int>(13, 0),
         13},
        {"an undone stroke is passed without waiting or applying",
         {{2, false}, {20, true}, {9, false}},
         false,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
         34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one recorder, so the list, the log and the frame number are all reset
        // before each.
        recorder->Clear();
        appliedInFrame.clear();
        frame = 0;
        for (const auto& [points, undone] : c.strokes)
            AddStroke(points, undone);
        const std::size_t recorded = recorder->RecordedCommands().CapturedCommands().size();
        engine::Task<void> pass = recorder->StartReplayAsync(c.fromDrawingFile);
        FramesUntilDone(pass);
        pass.Result();
        EXPECT_EQ(appliedInFrame, c.appliedInFrame);
        EXPECT_EQ(recorder->Counter(), c.passedCommands);
        EXPECT_FALSE(recorder->IsReplaying());
        EXPECT_EQ(recorder->RecordedCommands().CapturedCommands().size(), recorded) << "the list is kept";
    }
}

TEST_F(CommandsRecorderTest, PausingTwiceResumesAndAStartWhileRunningResumesWithoutASecondPass) {
    // 17 points and the stroke itself make the 18 commands expected at the end.
    AddStroke(17);
    engine::Task<void> pass = recorder->StartReplayAsync(false);
    ASSERT_EQ(recorder->Counter(), 6);
    recorder->PauseReplay();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(recorder->Counter(), 6) << "paused";
    // PauseReplay is a toggle, so the second call resumes the pass.
    recorder->PauseReplay();
    Frame();
    Frame();
    EXPECT_GT(recorder->Counter(), 6) << "resumed";

    recorder->PauseReplay();
    const int pausedAt = recorder->Counter();
    // The running pass keeps the work, and this call returns a task that is already done. If it
    // began a pass of its own, the log would hold more than 18 entries.
    engine::Task<void> second = recorder->StartReplayAsync(false);
    EXPECT_TRUE(second.IsDone()) << "no second pass";
    EXPECT_FALSE(recorder->IsPaused()) << "it resumes the first";
    FramesUntilDone(pass);
    EXPECT_EQ(recorder->Counter(), 18);
    EXPECT_GT(recorder->Counter(), pausedAt);
    EXPECT_EQ(appliedInFrame.size(), 18u) << "every command once";
}

TEST_F(CommandsRecorderTest, AStopDuringAPauseEndsThePassAfterTheCommandItIsOn) {
    AddStroke(30);
    engine::Task<void> pass = recorder->StartReplayAsync(false);
    recorder->PauseReplay();
    for (int i = 0; i < 3; ++i)
        Frame();
    // The stop also lifts the pause, as otherwise the waiting pass could not go on to notice it.
    // The pass had handled 6 commands, takes one more and ends at 7 of the 31.
    recorder->StopReplay();
    EXPECT_FALSE(recorder->IsPaused());
    EXPECT_LE(FramesUntilDone(pass), 4);
    EXPECT_FALSE(recorder->IsReplaying());
    EXPECT_EQ(recorder->Counter(), 7) << "the pass sees the stop after the command it is on";
}

TEST_F(CommandsRecorderTest, AnUndoMarksItsStrokeAndACleanAndItsUndoMarkAndUnmarkEveryEarlierStroke) {
    const auto first = AddStroke(1);
    const auto second = AddStroke(1);
    recorder->TakeBackLastStep();
    EXPECT_TRUE(second->IsUndone());
    EXPECT_FALSE(first->IsUndone());
    const auto third = AddStroke(1);
    // The clean marks the first and third strokes; the second is already undone, so nothing is
    // left to replay. Taking the clean back must unmark just the strokes it marked: clearing the
    // mark on the whole list would bring back the second stroke as well.
    recorder->CaptureClean();
    EXPECT_TRUE(first->IsUndone() && third->IsUndone());
    EXPECT_FALSE(recorder->HasReplay());
    recorder->TakeBackLastStep();
    EXPECT_FALSE(first->IsUndone() || third->IsUndone());
    EXPECT_TRUE(second->IsUndone()) << "its own undo still holds";
    EXPECT_TRUE(recorder->HasReplay());
}

TEST_F(CommandsRecorderTest, APointBeforeAnyStrokeIsRefused) {
    EXPECT_THROW(recorder->CapturePointProccess(std::make_shared<PointCommand>(engine::Vector3{}, 0.0f)),
                 std::logic_error);
}

} // namespace
} // namespace tintwell::test
