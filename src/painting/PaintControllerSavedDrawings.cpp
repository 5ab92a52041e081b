#include "data/DrawingItem.h"
#include "engine/async/Awaiters.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/CodecError.h"
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "painting/PaintController.h"
#include "painting/RecordedCommandsFile.h"
#include "painting/SavedLayerShapes.h"
#include "services/Utilities.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tintwell {

namespace {

struct NotAPicture : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int ThumbnailQuality = 75;

// Puts the camera back where it was, however the snapshot ends.
class CameraPlacement {
public:
    explicit CameraPlacement(engine::Camera& camera)
        : camera_(camera), position_(camera.GetTransform().Position()) {}
    CameraPlacement(const CameraPlacement&) = delete;
    CameraPlacement& operator=(const CameraPlacement&) = delete;
    ~CameraPlacement() { camera_.GetTransform().SetPosition(position_); }
    engine::Vector3 Position() const { return position_; }

private:
    engine::Camera& camera_;
    engine::Vector3 position_;
};

// The thumbnail is of the painting: whatever else the content root holds (a reveal played over the
// page, which hides it meanwhile) steps aside while the camera renders, and the painting shows.
class OnlyThePaintingShows {
public:
    OnlyThePaintingShows(engine::Object* contentRoot, engine::Object* painting) {
        if (!contentRoot || !painting)
            return;
        for (std::size_t i = 0; i < contentRoot->ChildCount(); ++i)
            if (engine::Object* child = contentRoot->Child(i); child != painting && child->ActiveSelf())
                Switch(*child, false);
        if (!painting->ActiveSelf())
            Switch(*painting, true);
    }
    OnlyThePaintingShows(const OnlyThePaintingShows&) = delete;
    OnlyThePaintingShows& operator=(const OnlyThePaintingShows&) = delete;
    ~OnlyThePaintingShows() {
        for (auto& [object, active] : switched)
            if (engine::Object* alive = object.Get())
                alive->SetActive(active);
    }

private:
    void Switch(engine::Object& object, bool active) {
        switched.emplace_back(&object, object.ActiveSelf());
        object.SetActive(active);
    }
    std::vector<std::pair<engine::Handle<engine::Object>, bool>> switched;
};

} // namespace

std::shared_ptr<const engine::CameraSnapshot> PaintController::TakeThumbnail() {
    engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::Renderer* renderer = GetScene().GetSystem<engine::Renderer>();
    if (!camera || !renderer) {
        Utilities::PrintWarning("no main camera: the drawing is saved without a thumbnail");
        return nullptr;
    }
    // Same framing as the layer's shape, scaled down to the gallery's size. Only the draw list is
    // made here; drawing a whole sheet and layer down to it takes longer than a frame.
    const int layerWidth = drawingRenderTexture->Width(), layerHeight = drawingRenderTexture->Height();
    const int height = std::min(layerHeight, DrawingItem::MaxPictureHeight);
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(layerWidth) * height / layerHeight)));
    std::vector<std::shared_ptr<engine::TextureBase>> owners{openSheet, drawingMainTexture};
    if (engine::Object* root = contentRoot.Get())
        for (const engine::SpriteRenderer* part : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (part->sprite)
                owners.push_back(part->sprite->GetTexture());
    // The background steps aside only while the draw list is taken: the screen never shows it gone.
    MakeBackgroundVisible(false);
    std::shared_ptr<const engine::CameraSnapshot> thumbnail;
    try {
        const CameraPlacement placement(*camera);
        const OnlyThePaintingShows painting(contentRoot.Get(), currentDrawing.Get());
        const float centreX = contentRoot ? contentRoot->GetTransform().Position().x : 0.0f;
        camera->GetTransform().SetPosition({centreX, placement.Position().y, placement.Position().z});
        thumbnail = std::make_shared<const engine::CameraSnapshot>(
            engine::CameraSnapshot::Take(*renderer, *camera, width, height, owners));
    } catch (...) {
        MakeBackgroundVisible(true);
        throw;
    }
    MakeBackgroundVisible(true);
    return thumbnail;
}

PaintController::EncodedDrawing PaintController::EncodeDrawing(const engine::CameraSnapshot* thumbnail,
                                                               const engine::RenderTexture& layer) {
    EncodedDrawing files;
    if (thumbnail)
        files.jpg = engine::EncodeJpeg(thumbnail->Draw(), ThumbnailQuality);
    files.png = engine::Graphics::EncodeToPng(layer);
    return files;
}

engine::Task<void> PaintController::WriteFileAsync(std::string fileName, std::vector<std::uint8_t> bytes) {
    // A named awaiter: GCC 12 destroys a temporary one twice across the suspension.
    engine::RunOnWorker write([folder = *persistentDataFolder, fileName, bytes = std::move(bytes)] {
        folder.WriteAllBytes(fileName, bytes);
    });
    co_await write;
}

engine::Task<void> PaintController::SaveDrawingDataAsync() {
    const engine::Object* drawing = currentDrawing.Get();
    if (!drawing || !persistentDataFolder || !drawingRenderTexture)
        co_return;
    const std::string name = drawing->Name();
    StopReplay();
    // Closing the app now must not lose the drawing.
    const std::shared_ptr<void> hold = engine::WorkInProgress::Of(GetScene()).Hold();
    HideEffect();
    try {
        // Only the thumbnail's draw list and a snapshot that shares the layer's tiles are made on
        // the main thread; the thumbnail is drawn and the encodes run on a worker while frames go
        // on, and strokes made meanwhile copy the tiles they touch instead of changing the snapshot's.
        EncodedDrawing files;
        {
            std::shared_ptr<const engine::CameraSnapshot> thumbnail = TakeThumbnail();
            thumbnailBeingDrawn = thumbnail;
            std::shared_ptr<const engine::RenderTexture> layer = drawingRenderTexture->Clone();
            // A named awaiter: GCC 12 destroys a temporary one twice across the suspension.
            engine::RunOnWorker encode(
                [thumbnail = std::move(thumbnail), layer] { return EncodeDrawing(thumbnail.get(), *layer); });
            files = co_await encode;
        }
        // The painting first: a thumbnail must never show strokes that reopening would not bring
        // back, so the thumbnail is written only once the painting is.
        if (!files.png.empty())
            co_await WriteFileAsync(name + ".png", std::move(files.png));
        co_await SaveRecordingAsync(name);
        if (!files.jpg.empty())
            co_await WriteFileAsync(name + ".jpg", std::move(files.jpg));
        lastSaveLanded = true;
    } catch (const std::exception& error) {
        lastSaveLanded = false;
        // The earlier files stay as they were; the child is told nothing and can try Done again.
        Utilities::PrintWarning("saving drawing \"" + name +
                                "\" failed, its earlier files are kept: " + error.what());
    }
}

engine::Task<void> PaintController::SaveRecordingAsync(std::string drawingName) {
    const CommandsRecorder* recorder = commandsRecorder.Get();
    if (!recorder)
        co_return;
    const std::string fileName = drawingName + RecordingExtension;
    if (!recorder->HasReplay()) {
        // A cleaned page, or a painting whose strokes are not all recorded: nothing to play back.
        engine::RunOnWorker remove([folder = *persistentDataFolder, fileName] { folder.Delete(fileName); });
        co_await remove;
        co_return;
    }
    co_await WriteFileAsync(fileName, EncodeRecordedCommands(recorder->RecordedCommands()));
}

std::optional<SerializableRecordedCommands> PaintController::ReadRecording(const engine::DataFolder& folder,
                                                                           const std::string& fileName) {
    if (!folder.Exists(fileName))
        return std::nullopt;
    try {
        return DecodeRecordedCommands(folder.ReadAllBytes(fileName));
    } catch (const RecordingFormatError& error) {
        // The painting opens as ever; only its replay is lost.
        Utilities::PrintWarning("recording \"" + fileName + "\" is ignored: " + error.what());
        return std::nullopt;
    }
}

void PaintController::ApplyUserStrokesIfApplicable(const engine::Object& artWorkTemplate) {
    const engine::Object* drawing = currentDrawing.Get();
    if (!drawing || !persistentDataFolder || artWorkTemplate.Tag() != DrawingItem::PaintedTag)
        return;
    const std::string fileName = drawing->Name() + ".png";
    try {
        if (persistentDataFolder->Exists(fileName))
            LoadDrawingData(persistentDataFolder->Resolve(fileName).string());
    } catch (const std::exception& error) {
        Utilities::PrintWarning("drawing \"" + drawing->Name() + "\" opens blank: " + error.what());
    }
}

void PaintController::LoadDrawingData(std::string fileFullPath) {
    // Read through the data folder, which refuses anything outside it.
    const std::string fileName =
        std::filesystem::path(fileFullPath).lexically_relative(persistentDataFolder->Root()).generic_string();
    restoreTask = RestoreDrawingAsync(fileName, openedDrawings);
}

PaintController::SavedDrawing PaintController::ReadSavedDrawing(const engine::DataFolder& folder,
                                                                const std::string& fileName,
                                                                const engine::Texture* sheet, int width,
                                                                int height) {
    const std::vector<std::uint8_t> bytes = folder.ReadAllBytes(fileName);
    engine::Image image;
    try {
        image = engine::DecodePng(bytes);
    } catch (const engine::CodecError& error) {
        throw NotAPicture(error.what());
    }
    SavedDrawing saved;
    // A painting of another size belongs to another version of the page: its parts would not line up.
    if (image.Width() != width || image.Height() != height) {
        saved.refusal = "is " + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) +
                        ", not the page's " + std::to_string(width) + " x " + std::to_string(height) +
                        "; it is kept on disk and the page opens fresh";
        return saved;
    }
    if (sheet && !HasTheSheetsShapes(image, sheet->Pixels())) {
        saved.refusal =
            "was painted on another version of the page, it is kept on disk and the page opens fresh";
        return saved;
    }
    saved.layer = std::make_shared<engine::RenderTexture>(image);
    const std::string stem = std::filesystem::path(fileName).replace_extension().generic_string();
    saved.recording = ReadRecording(folder, stem + RecordingExtension);
    return saved;
}

engine::Task<void> PaintController::RestoreDrawingAsync(std::string fileName, int openedDrawing) {
    if (!drawingRenderTexture)
        co_return;
    SavedDrawing saved;
    try {
        // Decoded, checked and made into a layer on the worker: each takes longer than a frame for a
        // whole sheet. The sheet stays decoded until this lands (ReleaseSheetAsync waits for it).
        engine::RunOnWorker read([folder = *persistentDataFolder, fileName, sheet = openSheet,
                                  width = drawingRenderTexture->Width(),
                                  height = drawingRenderTexture->Height()] {
            return ReadSavedDrawing(folder, fileName, sheet.get(), width, height);
        });
        saved = co_await read;
    } catch (const NotAPicture& error) {
        Utilities::PrintWarning("saved drawing \"" + fileName +
                                "\" is not a picture, the page stays fresh: " + error.what());
        co_return;
    } catch (const std::exception& error) {
        Utilities::PrintWarning("saved drawing \"" + fileName + "\" cannot be read: " + error.what());
        co_return;
    }
    // The drawing it belongs to may have been closed, or another opened, while the file was read.
    if (openedDrawing != openedDrawings || !currentDrawing)
        co_return;
    if (!saved.layer) {
        Utilities::PrintWarning("saved drawing \"" + fileName + "\" " + saved.refusal);
        co_return;
    }
    ReplaceLayer(std::move(saved.layer));
    openedLayer = drawingRenderTexture->Clone();
    // Snapshots of the fresh layer would undo into a layer they no longer match.
    userStrokesSnapshots.Destroy();
    if (CommandsRecorder* recorder = commandsRecorder.Get())
        recorder->AdoptRestored(std::move(saved.recording), !IsPainted());
}

void PaintController::Clean() {
    StopReplay();
    if (!IsPainted())
        return;
    // Like a stroke, the wipe is one step on the undo stack. The saved files are not deleted: until the
    // child leaves, an undo must still find the painting, and leaving saves the wiped page over them.
    TakeUserStrokeSnapshot();
    ReplaceLayer(blankLayer->Clone());
    if (CommandsRecorder* recorder = commandsRecorder.Get()) {
        recorder->CaptureClean();
        recorder->KeepLatestSteps(userStrokesSnapshots.Count());
    }
}

} // namespace tintwell
