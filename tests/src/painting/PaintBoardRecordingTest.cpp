/*
 * Checks what the recorder keeps of a painting: the commands captured from strokes, their undone
 * marks, and the replay file saved with the page. The tests paint through the fixture's touch
 * input, then read the recorder's command list or the data folder. Reopening the page after a save
 * shows what survives a visit.
 */
#include "painting/RecordedCommandsFile.h"
#include "tests/src/painting/PaintBoardFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace tintwell::test {
namespace {

class PaintBoardRecordingTest : public PaintBoardFixture {
protected:
    // GoogleTest constructs the fixture anew for each test, so every test starts with Marker
    // selected on a freshly opened page and nothing recorded.
    PaintBoardRecordingTest() {
        AddBrush("Marker", true);
        Open();
        Select("Marker");
    }
    const std::vector<std::shared_ptr<Command>>& Captured() const {
        return recorder->RecordedCommands().CapturedCommands();
    }
    // Undone strokes are included. The pointers belong to the recording, so they are fetched again
    // after anything that may replace it, such as Reopen.
    std::vector<const StrokeCommand*> Strokes() const {
        std::vector<const StrokeCommand*> strokes;
        for (const auto& command : Captured())
            if (const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get()))
                strokes.push_back(stroke);
        return strokes;
    }
};

TEST_F(PaintBoardRecordingTest, EveryStrokeAndMoveIsCapturedInOrderAsTheBrushCompletedThem) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f}, 4);
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f}, 2);
    // A stroke gives one stroke command and then one point command per move: index 0 is the first
    // stroke, 1 to 4 its points, 5 the second stroke, 6 and 7 its points. The assertion also
    // guards the indexing below.
    ASSERT_EQ(Captured().size(), 1u + 4 + 1 + 2);
    const auto* first = dynamic_cast<const StrokeCommand*>(Captured()[0].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BrushName(), "Marker");
    // The stroke starts at (-0.3, -0.3), where Region01 lies but Region02, which spans 0 to 0.5 on
    // both axes, does not.
    EXPECT_EQ(first->RootItemName(), "Region01");
    EXPECT_EQ(first->StrokeColor(), (engine::Color{1, 0, 0, 1}))
        << "the brush's colour, not the board's white";
    const auto* point = dynamic_cast<const PointCommand*>(Captured()[1].get());
    ASSERT_NE(point, nullptr);
    EXPECT_NE(point->DrawnPoint(), engine::Vector3{}) << "captured after the brush drew it";
    EXPECT_NE(dynamic_cast<const StrokeCommand*>(Captured()[5].get()), nullptr);
    EXPECT_EQ(Captured()[0]->Id(), 1) << "the board numbers its own commands";
    // Ids run on without a gap across strokes and points, here from 1 to 8.
    for (std::size_t i = 1; i < Captured().size(); ++i)
        EXPECT_EQ(Captured()[i]->Id(), Captured()[i - 1]->Id() + 1);
}

TEST_F(PaintBoardRecordingTest, UndoAndCleanMarkTheStrokesTheyTakeBack) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Stroke({-0.3f, 0.0f}, {0.3f, 0.0f});
    paint->Undo();
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    // Reads the strokes afresh on each call, so the same lambda serves after every step.
    const auto marks = [&] {
        std::vector<bool> undone;
        for (const StrokeCommand* stroke : Strokes())
            undone.push_back(stroke->IsUndone());
        return undone;
    };
    // An undone stroke stays in the recording with a mark, and the stroke painted after it is
    // added behind it.
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
    paint->Clean();
    EXPECT_EQ(marks(), (std::vector<bool>{true, true, true}));
    // This takes back the clean alone: the first and third strokes count again, while the second
    // keeps the mark from its own undo.
    paint->Undo();
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false}));
}

TEST_F(PaintBoardRecordingTest, TheRecordingIsSavedBesideThePaintingAndComesBackWithIt) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    ASSERT_TRUE(Data().Exists("Test-Page.replay"));
    // The count is copied before reopening, because Captured refers to the recorder's current
    // list.
    const std::size_t saved = Captured().size();
    Reopen();
    EXPECT_EQ(Captured().size(), saved);
    EXPECT_TRUE(recorder->HasReplay());
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    Save();
    Reopen();
    EXPECT_EQ(Strokes().size(), 2u) << "a later visit's strokes follow the saved ones";
}

TEST_F(PaintBoardRecordingTest, ACleanedPageSavesNoRecordingAndAPaintingWithoutOneOffersNoReplay) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    paint->Clean();
    Save();
    EXPECT_FALSE(Data().Exists("Test-Page.replay")) << "removed by the cleaned page's save";

    // Paints and saves again so that the reopened page has a painting but, with its file deleted,
    // no recording.
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    Data().Delete("Test-Page.replay"); // as a page painted before recordings were kept
    Reopen();
    EXPECT_FALSE(recorder->HasReplay());
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    EXPECT_FALSE(recorder->HasReplay()) << "the replay would miss the earlier strokes";
    Save();
    EXPECT_FALSE(Data().Exists("Test-Page.replay"));
    // The clean removes the strokes the recording lacked, so what follows is all there is to
    // replay.
    paint->Clean();
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    EXPECT_TRUE(recorder->HasReplay()) << "from a clean on, the recording is whole again";
}

TEST_F(PaintBoardRecordingTest, ADamagedRecordingIsIgnoredWithAWarningAndThePaintingStillOpens) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    // A copy of the pixels, since Layer is the board's live texture.
    const engine::Image painted = Pixels(Layer());
    Save();
    std::vector<std::uint8_t> bytes = Data().ReadAllBytes("Test-Page.replay");
    // Keeps the first half, so the file exists and begins as written but ends early.
    bytes.resize(bytes.size() / 2);
    Data().WriteAllBytes("Test-Page.replay", bytes);
    // Created just before Reopen, so that the warning from loading falls within the capture.
    const engine::test::LogCapture log;
    Reopen();
    EXPECT_EQ(Pixels(Layer()), painted);
    EXPECT_FALSE(recorder->HasReplay());
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == engine::LogLevel::Warning &&
               line.message.find("recording \"Test-Page.replay\" is ignored") != std::string::npos;
    }));
}

} // namespace
} // namespace tintwell::test
