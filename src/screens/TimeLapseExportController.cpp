/*
 * Lists the paintings that can be replayed and exports the chosen one as a GIF with a PNG of the
 * finished page. ExportAsync loads the saved files on a worker, replays the recorded commands on a
 * stage in slices on the frame loop, and hands a snapshot per time-lapse frame to the encoder on a
 * worker. A last worker job finishes and saves the files. `state` locks the choice and the buttons
 * while this runs, and ShowChoice must follow each change of it to update them.
 */
#include "screens/TimeLapseExportController.h"

#include "engine/async/Awaiters.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/Object.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PngCodec.h"
#include "engine/services/PicturesFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "painting/RecordedCommandsFile.h"
#include "painting/timelapse/TimeLapseEncoder.h"
#include "painting/timelapse/TimeLapsePlan.h"
#include "painting/timelapse/TimeLapseStage.h"
#include "screens/TimeLapseFiles.h"
#include "services/Utilities.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace tintwell {

namespace {

// How long the replay may play within one frame.
constexpr auto PlayingBudget = std::chrono::milliseconds(4);

// "Animals-Cat" is "Cat".
std::string Title(const std::string& drawing) {
    // Cuts at the first dash, so "Animals-Big-Cat" becomes "Big-Cat"; a name without a dash, or
    // with its first dash at the end, stays whole.
    const std::size_t dash = drawing.find('-');
    return dash == std::string::npos || dash + 1 == drawing.size() ? drawing : drawing.substr(dash + 1);
}

// The first part with a file-backed texture, hidden parts included, supplies the sheet for the
// whole page.
std::shared_ptr<engine::Texture> SheetOf(const engine::Object& artwork) {
    for (const engine::SpriteRenderer* part : artwork.GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (part->sprite)
            if (auto sheet = std::dynamic_pointer_cast<engine::Texture>(part->sprite->GetTexture()))
                return sheet;
    throw std::runtime_error("the page \"" + artwork.Name() + "\" has no sheet");
}

// One colour per stroke in recording order, repeats included; undone strokes and other kinds of
// command are left out.
std::vector<engine::Color> StrokeColours(const SerializableRecordedCommands& recording) {
    std::vector<engine::Color> colours;
    for (const auto& command : recording.CapturedCommands())
        if (const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get());
            stroke && !stroke->IsUndone())
            colours.push_back(stroke->StrokeColor());
    return colours;
}

struct SavedPage {
    SerializableRecordedCommands recording;
    engine::Image painting;
    engine::Image sheet;
};

struct Prepared {
    std::shared_ptr<TimeLapseEncoder> encoder;
    std::shared_ptr<engine::RenderTexture> layer;
};

} // namespace

void TimeLapseExportController::Refresh() {
    // The choice is remembered by name because indexes shift: with "C" second of two, a new page
    // before it makes it third. If the name has gone, the first page is chosen.
    const std::string was = Chosen();
    pages.clear();
    if (drawingsDB && dataFolder)
        for (const DrawingItem& item : drawingsDB->allDrawings) {
            const std::string name = item.Name();
            // An export reads both the painting and its recording, so a page with only one of them
            // is not offered.
            if (!name.empty() && dataFolder->Exists(name + ".png") &&
                dataFolder->Exists(name + RecordingExtension))
                pages.push_back(name);
        }
    chosen = 0;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == was)
            chosen = i;
    ShowChoice();
}

std::string TimeLapseExportController::Chosen() const {
    // Empty when there are no pages, which ExportChosen takes as nothing to do.
    return chosen < pages.size() ? pages[chosen] : std::string();
}

void TimeLapseExportController::Choose(int step) {
    if (pages.empty() || state == State::Working)
        return;
    const auto count = static_cast<long>(pages.size());
    // Signed arithmetic wraps in both directions: with 3 pages, a step of -1 from 0 gives (-1 + 3)
    // % 3 = 2, and a step of 1 from 2 gives 0.
    chosen = static_cast<std::size_t>(((static_cast<long>(chosen) + step) % count + count) % count);
    ShowChoice();
}

void TimeLapseExportController::ShowChoice() {
    const bool working = state == State::Working;
    if (engine::Text* label = pageLabel.Get())
        label->SetText(pages.empty() ? "No painting to play yet"
                                     : Title(Chosen()) + " (" + std::to_string(chosen + 1) + " of " +
                                           std::to_string(pages.size()) + ")");
    // A single page leaves nothing to step to, but it can still be saved.
    for (engine::Button* button : {previousButton.Get(), nextButton.Get()})
        if (button)
            button->interactable = !working && pages.size() > 1;
    if (engine::Button* save = saveButton.Get())
        save->interactable = !working && !pages.empty();
}

void TimeLapseExportController::ShowStatus(const std::string& text) {
    if (engine::Text* status = statusText.Get())
        status->SetText(text);
}

const engine::Object* TimeLapseExportController::Artwork(const std::string& drawing) const {
    if (drawingsDB)
        for (const DrawingItem& item : drawingsDB->allDrawings)
            if (item.Name() == drawing)
                return item.artWorkTemplate.Get();
    return nullptr;
}

void TimeLapseExportController::ExportChosen() {
    // One export at a time. The task is not awaited here; ExportAsync shows its own outcome in the
    // status text.
    if (state == State::Working || Chosen().empty())
        return;
    ExportAsync(Chosen());
}

// Takes the name by value, so a Refresh during the export cannot change which drawing it works on.
engine::Task<> TimeLapseExportController::ExportAsync(std::string drawing) {
    state = State::Working;
    ShowChoice();
    ShowStatus("Making the time-lapse of " + Title(drawing) + "…");
    // Held by the coroutine until it ends, whether the export succeeds or fails.
    const std::shared_ptr<void> held = engine::WorkInProgress::Of(GetScene()).Hold();
    try {
        const engine::Object* artwork = nullptr;
        const PaintController* paint = nullptr;
        const CommandsRecorder* recorder = nullptr;
        // Found again after every wait: what they point at may be gone by then.
        const auto find = [&] {
            artwork = Artwork(drawing);
            paint = paintController.Get();
            recorder = paint ? paint->commandsRecorder.Get() : nullptr;
            if (!artwork || !recorder || !dataFolder || !paint->spriteMaterial)
                throw std::logic_error("the page or the painting screen is missing");
        };
        find();
        const std::shared_ptr<engine::Texture> sheet = SheetOf(*artwork);
        // Noted before the worker reads the pixels, so that a sheet decoded only for this export
        // can be released afterwards.
        const bool sheetWasDecoded = sheet->IsDecoded();
        // The worker gets its own copy of the folder and shares the sheet, so it does not reach
        // into the controller.
        engine::RunOnWorker load([folder = *dataFolder, drawing, sheet] {
            SavedPage saved;
            saved.recording = DecodeRecordedCommands(folder.ReadAllBytes(drawing + RecordingExtension));
            saved.painting = engine::DecodePng(folder.ReadAllBytes(drawing + ".png"));
            saved.sheet = sheet->Pixels();
            return saved;
        });
        SavedPage saved = co_await load;
        find();
        // Only an open page keeps its sheet in memory.
        if (!sheetWasDecoded && !(paint->CurrentDrawing() && paint->CurrentDrawing()->Name() == drawing))
            sheet->Release();
        // A painting and a sheet of different sizes cannot be matched pixel by pixel, so the
        // export stops before anything is encoded.
        if (saved.painting.Width() != saved.sheet.Width() || saved.painting.Height() != saved.sheet.Height())
            throw std::runtime_error("the saved painting is not of this version of the page");

        const TimeLapsePlan plan =
            TimeLapsePlan::For(saved.recording, recorder->speedMultiplier, recorder->waitingSpeed);
        // The colour table and the stage's layer, both from whole sheets: too much for a frame.
        engine::RunOnWorker prepare([picture = PagePicture::Of(*artwork), sheet = std::move(saved.sheet),
                                     painting = std::move(saved.painting),
                                     colours = StrokeColours(saved.recording)] {
            return Prepared{std::make_shared<TimeLapseEncoder>(picture, sheet, painting, colours,
                                                               TimeLapsePlan::FrameCentiseconds),
                            std::make_shared<engine::RenderTexture>(sheet)};
        });
        Prepared prepared = co_await prepare;
        find();
        const std::shared_ptr<TimeLapseEncoder> encoder = std::move(prepared.encoder);

        const engine::Object* root = paint->contentRoot.Get();
        TimeLapseStage stage(GetScene(), {artwork, std::move(prepared.layer),
                                          root ? root->GetTransform().Position() : engine::Vector3{},
                                          paint->spriteMaterial->Shader(), paint, brushFactory});
        // Refers into `saved`, which lives in the coroutine and so stays valid across the waits
        // below.
        const auto& commands = saved.recording.CapturedCommands();
        std::size_t next = 0;
        engine::Task<> encoding;
        // Making the stage is this frame's share.
        co_await engine::NextFrame();
        auto frameStart = std::chrono::steady_clock::now();
        for (std::size_t frame = 0; frame < plan.frameEnds.size(); ++frame) {
            // frameEnds holds running command counts. Ends of 3, 3 and 5 play commands 0 to 2,
            // then none, then 3 and 4; a frame without commands still gets its snapshot.
            while (next < plan.frameEnds[frame]) {
                stage.Play(*commands[next++]);
                // Checked after each command, so one long command can exceed the 4 ms; the replay
                // then goes on with the next command in the next frame.
                if (std::chrono::steady_clock::now() - frameStart > PlayingBudget) {
                    co_await engine::NextFrame();
                    frameStart = std::chrono::steady_clock::now();
                }
            }
            std::shared_ptr<const engine::RenderTexture> layer = stage.Snapshot();
            // The previous frame must be finished before another starts: this keeps the frames in
            // order and the encoder with one worker at a time. The clock restarts because the wait
            // may have ended in a later frame.
            if (encoding.Valid() && !encoding.IsDone()) {
                co_await encoding;
                frameStart = std::chrono::steady_clock::now();
            }
            if (encoding.Valid())
                co_await encoding; // done: gives its error, if any
            encoding = EncodeFrameAsync(encoder, std::move(layer));
            // Whole-number percentage: the first of 40 frames shows 2 %, the last 100 %.
            ShowStatus("Making the time-lapse of " + Title(drawing) + "… " +
                       std::to_string((frame + 1) * 100 / plan.frameEnds.size()) + " %");
        }
        // The last frame has to be in the encoder before the closing job lengthens it.
        co_await encoding;

        // The file name, with its time, is fixed here before the job starts; the encoder is shared
        // with the job, which is now its only user.
        engine::RunOnWorker finish(
            [encoder, folderOf = picturesFolder, name = TimeLapseFileName(drawing, std::time(nullptr))] {
                // Every frame was added with the same duration; the last one is changed so the
                // finished picture has its own holding time. This must come before Finish, which
                // produces the bytes.
                encoder->LengthenLastFrame(TimeLapsePlan::EndCentiseconds);
                const std::vector<std::uint8_t> gif = encoder->Finish();
                const std::vector<std::uint8_t> png = engine::EncodePng(encoder->FinishedPage());
                // A supplied folder function takes precedence over the platform's Pictures folder,
                // and it is called on the worker.
                const std::filesystem::path pictures = folderOf ? folderOf() : engine::PicturesFolder();
                return SaveTimeLapseFiles(pictures / "Tintwell", name, gif, png);
            });
        savedFile = co_await finish;
        state = State::Saved;
        Utilities::Print("the time-lapse of \"" + drawing + "\" is saved as " + savedFile.string());
        ShowStatus("Saved in your Pictures folder, under Tintwell, as “" + savedFile.filename().string() +
                   "”.");
    } catch (const std::exception& error) {
        // Any standard exception from the steps above, worker jobs included, ends here. Failed is
        // not Working, so the user can start again.
        state = State::Failed;
        Utilities::PrintError("the time-lapse of \"" + drawing + "\" was not saved: " + error.what());
        ShowStatus("The time-lapse could not be saved. Please check that the Pictures folder has room, then "
                   "try again.");
    }
    // Runs after success and failure alike, once the state has left Working, and so enables the
    // buttons again.
    ShowChoice();
}

engine::Task<>
TimeLapseExportController::EncodeFrameAsync(std::shared_ptr<TimeLapseEncoder> encoder,
                                            std::shared_ptr<const engine::RenderTexture> layer) {
    // The job shares ownership of the encoder and the snapshot, so both outlive the caller's own
    // references while it runs.
    engine::RunOnWorker job(
        [encoder, layer] { encoder->AddFrame(*layer, TimeLapsePlan::FrameCentiseconds); });
    co_await job;
}

} // namespace tintwell
