/*
 * Paints strokes on a page, saves them into a temporary data folder and checks what lands on disk
 * and what comes back when the page is opened again. The fixture puts a recording writer under the
 * data folder, so tests can read the order of finished files or make one of them fail. Saves and
 * restores are tasks that finish while the scene runs, and several tests act between the start of
 * such a task and its end. Others follow the dirty flag and the undo stack through saving,
 * cleaning and undoing, or let the system itself refuse the writes.
 */
#include "data/DrawingItem.h"
#include "engine/core/WorkerPool.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "tests/src/painting/PaintBoardFixture.h"
#include "tests/src/painting/RecordingFileWriter.h"
#include "tests/support/BusyWorkers.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <linux/capability.h>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace tintwell::test {
namespace {

// Opens a page with one brush selected, so a test can begin with a stroke. The data folder is
// real, but each file finished in it also passes through the writer.
class SavedDrawingTest : public PaintBoardFixture {
protected:
    SavedDrawingTest() {
        // This comes before Open, so that whatever the page reads or writes from its first opening
        // on goes through the recording writer.
        paint->persistentDataFolder.emplace(folder.Path() / "data", writer);
        AddBrush("Marker", true);
        Open();
        Select("Marker");
    }
    // A set, so that two listings compare equal whatever order the folder gives the names in.
    std::set<std::string> Files() const {
        const auto names = Data().ListFiles("*");
        return {names.begin(), names.end()};
    }

    std::shared_ptr<RecordingFileWriter> writer = std::make_shared<RecordingFileWriter>();
};

TEST_F(SavedDrawingTest, SavingWritesTheWholeLayerAsPngThenTheThumbnail) {
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    Save();
    // The names stand in the order of their renames, so this comparison also proves that the
    // thumbnail is put in place last, after the painting it shows.
    EXPECT_EQ(writer->Finished(),
              (std::vector<std::string>{"Test-Page.png", "Test-Page.replay", "Test-Page.jpg"}));
    const engine::Image saved = engine::DecodePng(Data().ReadAllBytes("Test-Page.png"));
    EXPECT_EQ(saved, Pixels(Layer()));
    const engine::Image thumbnail = engine::DecodeJpeg(Data().ReadAllBytes("Test-Page.jpg"));
    EXPECT_EQ(thumbnail.Width(), SheetWidth);
    EXPECT_EQ(thumbnail.Height(), SheetHeight);
    // The save must leave the scene as it found it: the camera renders to no texture and stands at
    // its old place, and the background is active again.
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(camera->GetTransform().Position(), (engine::Vector3{0, 0, -10}));
    EXPECT_TRUE(background->GetObject().ActiveSelf());
}

TEST_F(SavedDrawingTest, AStrokeWhileTheSaveIsEncodedOnAWorkerIsNotInTheSavedPicture) {
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    const engine::Image atDone = Pixels(Layer());
    // The workers are kept busy until the next stroke is made, so the encodes start after it.
    std::optional<engine::test::BusyWorkers> busy(std::in_place, scene);
    // The call returns with the save still under way. The pixels to be saved must be fixed by
    // then, because the next line already changes the layer.
    engine::Task<void> saving = paint->SaveDrawingDataAsync();
    Stroke({0.3f, -0.3f}, {-0.3f, 0.3f});
    // If the second stroke changed nothing, the last check would pass even for a save that read
    // the layer too late.
    ASSERT_NE(Pixels(Layer()), atDone);
    // Lets the workers go, so the encodes can run at last; before this, waiting for the save could
    // not end.
    busy.reset();
    RunUntilDone(saving);
    EXPECT_EQ(engine::DecodePng(Data().ReadAllBytes("Test-Page.png")), atDone);
}

TEST_F(SavedDrawingTest, TheThumbnailDrawnOnAWorkerIsOfThePaintingAtDoneNotOfAStrokeMadeMeanwhile) {
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    Save();
    // The reference is the thumbnail of the same painting saved without any disturbance. Comparing
    // bytes works because equal pictures encode to equal files.
    const auto atDone = Data().ReadAllBytes("Test-Page.jpg");
    std::optional<engine::test::BusyWorkers> busy(std::in_place, scene);
    engine::Task<void> saving = paint->SaveDrawingDataAsync();
    Stroke({0.3f, -0.3f}, {-0.3f, 0.3f});
    busy.reset();
    RunUntilDone(saving);
    EXPECT_TRUE(Data().ReadAllBytes("Test-Page.jpg") == atDone);
    // Counter-check: with the later stroke included the bytes do differ, so the equality above was
    // able to fail.
    Save();
    EXPECT_FALSE(Data().ReadAllBytes("Test-Page.jpg") == atDone) << "the later stroke shows in the next one";
}

TEST_F(SavedDrawingTest, SaveThenReopenGivesTheSamePixelsAndAFreshUndoStack) {
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    const engine::Image painted = Pixels(Layer());
    Save();
    // Closes the drawing and gives up its layer, so the pixels compared below can only have come
    // from the file.
    paint->Clear();
    Reopen();
    EXPECT_EQ(Pixels(Layer()), painted);
    EXPECT_FALSE(paint->IsDirty());
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u);
}

TEST_F(SavedDrawingTest, UndoingEveryStrokeLeavesThePageUnchangedAndASaveWritesItAsOpened) {
    const engine::Image opened = Pixels(Layer());
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    paint->Undo();
    EXPECT_FALSE(paint->IsDirty());
    // Save writes although the page is not dirty; no earlier save in this test could have made the
    // PNG that is read next.
    Save();
    EXPECT_EQ(engine::DecodePng(Data().ReadAllBytes("Test-Page.png")), opened);
}

TEST_F(SavedDrawingTest, TheThumbnailShowsNeitherTheBackgroundNorTheStrokeEndEffect) {
    // A blue unlike the white of the background sprite, so that a corner pixel tells which of the
    // two was drawn there.
    camera->backgroundColor = {0, 0, 1, 1};
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f}); // leaves an effect alive at its end
    Save();
    const engine::Image thumbnail = engine::DecodeJpeg(Data().ReadAllBytes("Test-Page.jpg"));
    // The background sprite (the white sheet part, stretched over the view) would whiten the corners.
    const engine::Rgba8 corner = thumbnail.GetPixel(1, 1);
    // JPEG is lossy, so the blue (0, 0, 255) is checked with room to spare. A white corner would
    // have red near 255 and fail here.
    EXPECT_LT(corner.r, 60);
    EXPECT_GT(corner.b, 190);
}

TEST_F(SavedDrawingTest, ASaveThatCannotLandKeepsTheEarlierFilesAndTheNextSaveLands) {
    // Whichever write fails, no thumbnail shows strokes that the painting does not have.
    for (const char* failing : {"Test-Page.png", "Test-Page.jpg"}) {
        SCOPED_TRACE(failing);
        Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
        writer->FailWritesOf("");
        Save();
        // The files read next serve as the earlier good ones, so the round is worth nothing unless
        // this save landed.
        ASSERT_TRUE(paint->LastSaveLanded());
        const auto olderPng = Data().ReadAllBytes("Test-Page.png");
        const auto olderJpg = Data().ReadAllBytes("Test-Page.jpg");
        Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
        writer->FailWritesOf(failing);
        Save(); // completes normally: the child is told nothing
        EXPECT_FALSE(paint->LastSaveLanded());
        EXPECT_EQ(Data().ReadAllBytes("Test-Page.jpg"), olderJpg);
        // Files finish in the order PNG, replay, thumbnail. When the thumbnail is the one to fail,
        // the PNG has already been replaced and may hold the new stroke, so it is compared only
        // when its own write failed.
        if (std::string(failing) == "Test-Page.png") {
            EXPECT_EQ(Data().ReadAllBytes("Test-Page.png"), olderPng);
        }
        EXPECT_TRUE(background->GetObject().ActiveSelf());

        writer->FailWritesOf("");
        // No new stroke is made: this save has to write the one that the failed save could not.
        Save();
        EXPECT_TRUE(paint->LastSaveLanded());
        EXPECT_NE(Data().ReadAllBytes("Test-Page.png"), olderPng);
        EXPECT_NE(Data().ReadAllBytes("Test-Page.jpg"), olderJpg);
    }
}

// Root writes into a folder whatever its mode says. Without the override in effect, a folder's mode
// holds for this thread and for the threads it makes from now on (the scene's workers among them).
class FolderModesHold {
public:
    // Clears the override in the effective set only. It stays in the permitted set, which is what
    // lets the destructor raise it again. The capability number picks the word and the bit:
    // CAP_DAC_OVERRIDE is 1, so word 1 / 32 = 0 and mask 1 << 1 = 2. As the first base of the
    // fixture below, this runs before the scene exists, so the scene's workers inherit the lowered
    // set.
    FolderModesHold() {
        syscall(SYS_capget, &header, saved);
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        lowered[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        syscall(SYS_capset, &header, lowered);
    }
    // Bases are destroyed in reverse order, so the override returns only after the
    // SavedDrawingTest part is gone. It must run on the thread that ran the constructor, since
    // capabilities belong to a thread.
    ~FolderModesHold() { syscall(SYS_capset, &header, saved); }
    FolderModesHold(const FolderModesHold&) = delete;
    FolderModesHold& operator=(const FolderModesHold&) = delete;

private:
    // The 0 stands for the calling thread. Version 3 spreads the capabilities over two 32-bit
    // words, hence the arrays of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

// Saves against the system's own refusals: the data folder made read-only, and a disk that takes only
// the first 100 bytes of a file (the file size limit, which the kernel enforces for root too).
class SavedDrawingOnARefusingDiskTest : public FolderModesHold, public SavedDrawingTest {
protected:
    // One way for the system to refuse a write. Each impose needs its lift before the test goes
    // on, and error is the errno whose text the log line must contain.
    struct Refusal {
        const char* what;
        int error;
        std::function<void(const std::filesystem::path& dataFolder)> impose;
        std::function<void(const std::filesystem::path& dataFolder)> lift;
    };
    static std::vector<Refusal> Refusals() {
        namespace fs = std::filesystem;
        return {
            {"read-only data folder", EACCES,
             [](const fs::path& data) {
                 // Replaces the mode by 0555: files can still be listed and read, but none can be
                 // created, renamed or removed in the folder.
                 fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
             },
             [](const fs::path& data) {
                 // Adds to the mode instead of replacing it, so the owner can write again and the
                 // other bits stay.
                 fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
             }},
            {"full disk", EFBIG,
             [](const fs::path&) {
                 // A write past the limit fails with EFBIG instead of stopping the process.
                 std::signal(SIGXFSZ, SIG_IGN);
                 // Only the soft limit drops to 100 bytes. The hard one stays unlimited, so lift
                 // can raise the soft limit again. The limit holds for the whole process, the
                 // workers included.
                 const rlimit limit{100, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &limit);
             },
             [](const fs::path&) {
                 const rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
                 setrlimit(RLIMIT_FSIZE, &limit);
             }},
        };
    }
    // Whether the system refuses a new file of 200 bytes in the data folder now.
    bool Refuses() const {
        // Tries the refusal out instead of trusting that it was imposed. In the read-only folder
        // the open already fails. Under the size limit the open succeeds but the write stops at
        // byte 100, and 100 is not the 200 asked for, so that counts as refused too.
        const std::filesystem::path probe = Data().Root() / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return true;
        const std::vector<char> bytes(200, 'x');
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        // A probe left behind would show up in Files() and spoil the comparison with the earlier
        // names.
        std::filesystem::remove(probe);
        return !written;
    }
};

TEST_F(SavedDrawingOnARefusingDiskTest,
       TheEarlierFilesStayThePageStaysPaintedOneLineIsLoggedAndTheNextSaveLands) {
    for (const Refusal& refusal : Refusals()) {
        SCOPED_TRACE(refusal.what);
        Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
        Save();
        ASSERT_TRUE(paint->LastSaveLanded());
        // Everything on disk is noted after a save that landed, so that names and contents can be
        // compared after the refused one.
        const std::set<std::string> earlier = Files();
        const auto olderPng = Data().ReadAllBytes("Test-Page.png");
        const auto olderJpg = Data().ReadAllBytes("Test-Page.jpg");
        const auto olderReplay = Data().ReadAllBytes("Test-Page.replay");
        Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
        const engine::Image painted = Pixels(Layer());

        refusal.impose(Data().Root());
        // Where the refusal has no effect the round is skipped with a note. It is lifted first, as
        // the next round begins with a save that must land.
        if (!Refuses()) {
            refusal.lift(Data().Root());
            std::cout << "not checked here: this system does not refuse the writes of a " << refusal.what
                      << "\n";
            continue;
        }
        // Capturing starts after the probe, so the lines counted below belong to the save alone.
        engine::test::LogCapture log;
        Save(); // completes normally: the child is told nothing
        // Lifted before the first check, so that no failing assertion can leave the refusal in
        // force.
        refusal.lift(Data().Root());

        EXPECT_FALSE(paint->LastSaveLanded());
        EXPECT_TRUE(paint->IsDirty()) << "the next Done saves again";
        EXPECT_EQ(Pixels(Layer()), painted) << "the page stays painted";
        EXPECT_TRUE(background->GetObject().ActiveSelf());
        EXPECT_EQ(Files(), earlier);
        // Files() asks for "*" and this for ".*", so a leftover under a name that begins with a
        // dot is looked for on its own.
        EXPECT_EQ(Data().ListFiles(".*"), std::vector<std::string>{}) << "no unfinished file is left";
        EXPECT_EQ(Data().ReadAllBytes("Test-Page.png"), olderPng);
        EXPECT_EQ(Data().ReadAllBytes("Test-Page.jpg"), olderJpg);
        EXPECT_EQ(Data().ReadAllBytes("Test-Page.replay"), olderReplay);
        const auto lines = log.Lines();
        // Stops the test unless there is exactly one line, because the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
        EXPECT_NE(lines[0].message.find("saving drawing \"Test-Page\" failed, its earlier files are kept"),
                  std::string::npos)
            << lines[0].message;
        EXPECT_NE(lines[0].message.find(std::strerror(refusal.error)), std::string::npos) << lines[0].message;

        Save();
        EXPECT_TRUE(paint->LastSaveLanded());
        // The stroke that the refused save could not write is in this one, without having been
        // painted again.
        EXPECT_EQ(engine::DecodePng(Data().ReadAllBytes("Test-Page.png")), painted);
        EXPECT_NE(Data().ReadAllBytes("Test-Page.jpg"), olderJpg);
    }
}

TEST_F(SavedDrawingTest, AnUnmarkedDrawingOpensBlankEvenWithASavedPng) {
    Stroke({-0.3f, -0.3f}, {0.3f, 0.3f});
    Save();
    // The PNG stays on disk; only the tag says that the page has no painting to restore.
    page->SetTag(std::string(DrawingItem::UnpaintedTag));
    Open();
    // Waits for whatever restore might be pending. Without this the page could look blank merely
    // because the file had not been read yet.
    RunUntilDone(paint->PendingRestore());
    EXPECT_FALSE(Painted({0, 0, SheetWidth, SheetHeight}));
}

TEST_F(SavedDrawingTest, AMarkedDrawingWithoutItsPngOpensBlank) {
    // Nothing was saved before, so there is no file to read. The page must still get a layer to
    // paint on.
    Reopen();
    ASSERT_NE(paint->DrawingRenderTexture(), nullptr);
    EXPECT_FALSE(Painted({0, 0, SheetWidth, SheetHeight}));
}

TEST_F(SavedDrawingTest, APngThatDoesNotDecodeKeepsTheFreshLayer) {
    // Starts like a PNG and then goes wrong, so the file is found and read but decoding it fails.
    const std::vector<std::uint8_t> garbage{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    Data().WriteAllBytes("Test-Page.png", garbage);
    Reopen();
    ASSERT_NE(paint->DrawingRenderTexture(), nullptr);
    EXPECT_EQ(Layer().Width(), SheetWidth);
    EXPECT_FALSE(Painted({0, 0, SheetWidth, SheetHeight}));
}

TEST_F(SavedDrawingTest, APaintingOfAnotherVersionOfThePageOfTheSameSizeIsRefusedAndKeptOnDisk) {
    // Other parts, or another packing of them, leave other shapes in the layer's alpha.
    const std::vector<std::uint8_t> file =
        engine::EncodePng(engine::Image(SheetWidth, SheetHeight, {0, 0, 255, 255}));
    // The size is right and every pixel is opaque blue, so only the alpha can tell that this is
    // not a painting of this page.
    Data().WriteAllBytes("Test-Page.png", file);
    engine::test::LogCapture log;
    Reopen();
    EXPECT_EQ(Pixels(Layer()), sheet->Pixels()) << "the page opens fresh";
    EXPECT_EQ(Data().ReadAllBytes("Test-Page.png"), file);
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.message.find("another version of the page") != std::string::npos;
    }));
}

TEST_F(SavedDrawingTest, ARestoredPngOfAnotherSizeIsRefusedAndKeptOnDisk) {
    // Twice the sheet, as a painting of another version of the page would be: its parts would not
    // line up with this page's, and a layer of any size a file names could take any memory.
    engine::Image bigger(2 * SheetWidth, 2 * SheetHeight);
    // The alpha is the sheet's, enlarged twice: pixel (5, 3) takes it from (2, 1). The shapes thus
    // match, and the size is what gets the file refused.
    for (int y = 0; y < bigger.Height(); ++y)
        for (int x = 0; x < bigger.Width(); ++x)
            bigger.SetPixel(x, y, {0, 0, 255, sheet->Pixels().GetPixel(x / 2, y / 2).a});
    const std::vector<std::uint8_t> file = engine::EncodePng(bigger);
    Data().WriteAllBytes("Test-Page.png", file);
    Reopen();
    ASSERT_EQ(Layer().Width(), SheetWidth);
    ASSERT_EQ(Layer().Height(), SheetHeight);
    EXPECT_EQ(Pixels(Layer()), sheet->Pixels()) << "the page opens fresh";
    EXPECT_EQ(Data().ReadAllBytes("Test-Page.png"), file);
}

TEST_F(SavedDrawingTest, AStrokeBeforeTheRestoreLandsIsReplacedByTheSavedPainting) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    const engine::Image saved = Pixels(Layer());
    Save();
    // The tag is set by hand and Open called directly, which leaves the restore pending for the
    // stroke below to get ahead of it.
    page->SetTag(std::string(DrawingItem::PaintedTag));
    Open();
    EXPECT_FALSE(paint->IsDirty());
    // No frame has run, so the file read has not come back yet.
    paint->OnPointerDown(ScreenOf({0, 0.3f}), Part("Region01"));
    EXPECT_TRUE(paint->IsDirty());
    RunUntilDone(paint->PendingRestore());
    // The saved painting wins, and the early stroke is lost along with its undo step.
    EXPECT_EQ(Pixels(Layer()), saved);
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u) << "snapshots of the replaced layer are dropped";
}

TEST_F(SavedDrawingTest, ARestoreThatLandsAfterItsDrawingClosedIsDropped) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    page->SetTag(std::string(DrawingItem::PaintedTag));
    Open();
    // Closes the drawing while its file is still being read. The read then ends with no page to
    // land on, and must not bring a layer back.
    paint->Clear();
    RunUntilDone(paint->PendingRestore());
    EXPECT_EQ(paint->DrawingRenderTexture(), nullptr);
}

TEST_F(SavedDrawingTest, CleanWipesThePageAsOneUndoStepAndLeavesTheSavedFilesUntilLeaving) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    const std::set<std::string> files = Files();
    const auto savedPng = Data().ReadAllBytes("Test-Page.png");
    Reopen();
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    const engine::Image painted = Pixels(Layer());
    engine::Object* open = paint->CurrentDrawing();
    // Counted before the clean, so the check below holds however many steps the stroke itself has
    // left.
    const std::size_t steps = paint->UserStrokesSnapshots().Count();

    paint->Clean();
    EXPECT_FALSE(Painted({0, 0, SheetWidth, SheetHeight}));
    EXPECT_TRUE(paint->IsDirty());
    EXPECT_EQ(paint->CurrentDrawing(), open) << "the page is wiped in place, not opened again";
    EXPECT_EQ(hud->shown, 2) << "once for each opening";
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), steps + 1);
    EXPECT_EQ(Files(), files);
    EXPECT_EQ(Data().ReadAllBytes("Test-Page.png"), savedPng) << "an undo may still want the painting";
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    EXPECT_TRUE(Painted({0, 0, 32, 32})) << "the clean page paints";

    // The first undo removes the stroke made on the clean page, the second the clean itself.
    paint->Undo();
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), painted) << "one undo takes the clean back";
    EXPECT_TRUE(paint->IsDirty()) << "and leaving saves the painting";
}

TEST_F(SavedDrawingTest, ACleanUndoneOnARestoredPaintingLeavesItAndItsFilesAsTheyWere) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    const std::set<std::string> files = Files();
    Reopen();
    const engine::Image restored = Pixels(Layer());
    paint->Clean();
    ASSERT_TRUE(paint->IsDirty());
    // The layer is again what the file holds, so the page counts as unchanged, unlike in the test
    // above, where a stroke had been added since the restore.
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), restored);
    EXPECT_FALSE(paint->IsDirty()) << "leaving writes nothing over the files";
    EXPECT_EQ(Files(), files);
}

TEST_F(SavedDrawingTest, CleanOnAPageWithNothingPaintedDoesNothing) {
    // There is nothing to wipe, so no undo step may appear that would take a press of undo without
    // visible effect.
    paint->Clean();
    EXPECT_EQ(paint->UserStrokesSnapshots().Count(), 0u);
    EXPECT_FALSE(paint->IsDirty());
    EXPECT_FALSE(paint->IsPainted());
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    EXPECT_TRUE(paint->IsPainted());
    paint->Undo();
    EXPECT_FALSE(paint->IsPainted()) << "every stroke undone";
}

TEST_F(SavedDrawingTest, UndoingEveryStrokeOnARestoredPaintingLeavesItUnchanged) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    Reopen();
    Stroke({-0.3f, 0.3f}, {0.3f, 0.3f});
    ASSERT_TRUE(paint->IsDirty());
    paint->Undo();
    EXPECT_FALSE(paint->IsDirty());
    // Painted and dirty are separate questions: the restored painting still counts as painted
    // although no stroke of this opening is left.
    EXPECT_TRUE(paint->IsPainted());
}

TEST_F(SavedDrawingTest, AfterACleanLeavingWritesThePngOfTheBlankPage) {
    Stroke({-0.3f, -0.3f}, {0.3f, -0.3f});
    Save();
    paint->Clean();
    Save();
    // A wiped layer equals the sheet itself, which is also what a page opens with when it has no
    // painting.
    EXPECT_EQ(engine::DecodePng(Data().ReadAllBytes("Test-Page.png")), sheet->Pixels());
    EXPECT_TRUE(Data().Exists("Test-Page.jpg"));
}

} // namespace
} // namespace tintwell::test
