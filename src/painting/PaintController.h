#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/gfx/CameraSnapshot.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextureBase.h"
#include "engine/input/PointerEventRelay.h"
#include "engine/input/Touch.h"
#include "engine/io/DataFolder.h"
#include "engine/physics2d/ColliderShape.h"
#include "painting/BrushFactory.h"
#include "painting/CommandsRecorder.h"
#include "painting/IAudioController.h"
#include "painting/IdGenerator.h"
#include "painting/ParticleSystemController.h"
#include "painting/RecordedStrokesPlayer.h"
#include "painting/SpriteStretch.h"
#include "painting/UndoStack.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tintwell {

class ZoomController;

// The paint board's authored fields, which the composition root sets: a copy of the board copies them
// all at once, so that a new field cannot be left out.
struct PaintControllerAuthored {
    engine::Handle<engine::Component> hUDController; // implements IPaintingHud
    engine::Handle<BrushFactory> brushFactory;
    engine::Handle<ParticleSystemController> paintStrokeEffectTemplate;
    engine::Handle<SpriteStretch> backgroundSprite;
    engine::Handle<engine::Object> contentRoot;
    std::shared_ptr<engine::Material> spriteMaterial;
    int maxUndoSteps = 30;               // at least 1
    float MaxExpectedFingerSpeed = 1000; // screen pixels per second that count as full speed
    std::vector<std::string> outlineNames{"outline", "<group>"};
    engine::Handle<IAudioController> audioController;
    // Captures the open drawing's strokes; optional: without one nothing is recorded.
    engine::Handle<CommandsRecorder> commandsRecorder;
    // Where the saved drawings live; without one nothing is saved or restored.
    std::optional<engine::DataFolder> persistentDataFolder;
    // The view's zoom, optional: brushes keep their size on the page and finger speed is measured on
    // the page at its 1× framing.
    engine::Handle<ZoomController> zoomController;
};

// The world-space half of the painting screen: the open drawing, its parts sharing one paint layer,
// the child's touches on them, the strokes of the selected brush, undo and the saved drawing.
// Everything runs on the main thread; only the saved drawing's file reads and writes go to workers.
//
// The composition root wires: hUDController (a component implementing IPaintingHud), brushFactory,
// paintStrokeEffectTemplate, backgroundSprite, contentRoot, spriteMaterial (a material of the
// "Tintwell/PaintLayerSprite" shader), audioController and persistentDataFolder. Touch comes from
// the scene's TouchSystem and EventSystem, the camera is Camera::Main.
class PaintController : public engine::ComponentOf<PaintController>, public PaintControllerAuthored {
public:
    PaintController() = default;
    // Copies the authored fields, all of them as one; the open drawing, its layer and its snapshots stay
    // with the original.
    PaintController(const PaintController& other);

    // The open drawing's copy of its template; still set right after Clear, for the caller's sake.
    engine::Object* CurrentDrawing() const { return currentDrawing.Get(); }
    // The open drawing's layer differs from the layer it was opened with (or restored to): strokes that
    // were all undone leave it unchanged.
    bool IsDirty() const;
    // The layer shows paint, from this visit or a restored painting: it differs from the page as drawn.
    bool IsPainted() const;
    engine::RenderTexture* DrawingRenderTexture() const { return drawingRenderTexture.get(); }
    const UndoStack& UserStrokesSnapshots() const { return userStrokesSnapshots; }
    float SmoothSpeed() const { return smoothSpeed; }

    // Opening and closing.
    // Decodes the page's sheet and makes its paint layer on a worker, for the Initialize that follows,
    // so that opening the page decodes and copies nothing on the main thread.
    engine::Task<void> PrepareAsync(const engine::Object& artWorkTemplate);
    void Initialize(const engine::Object& artWorkTemplate, bool applyUserStrokes);
    // Closes the open page, and drops a prepared one.
    void Clear();
    // The sprite renderers of the open drawing's active parts that can be painted, in tree order.
    std::vector<engine::SpriteRenderer*> GetPaintableImageParts() const;
    // The same for any drawing (inactive parts too when asked, as in a drawing kept out of sight).
    std::vector<engine::SpriteRenderer*> PaintableParts(const engine::Object& drawing,
                                                        bool includeInactive) const;
    void MakeBackgroundVisible(bool isVisible);

    // Undo.
    void Undo();

    // Saved drawings.
    engine::Task<void> SaveDrawingDataAsync();
    // Whether the last save wrote both files. On a full disk or a read-only folder the painting's
    // earlier files stay as they were and this is false, so the page stays open for the next Done.
    bool LastSaveLanded() const { return lastSaveLanded; }
    // Wipes the page back to the page as drawn, as one more step on the undo stack: one undo brings
    // the painting back. The saved files stay until leaving saves the wiped page over them. A page with
    // nothing painted is left alone.
    void Clean();
    // The restore started by the latest open, if any: lets a caller wait for it (nobody must).
    const engine::Task<void>& PendingRestore() const { return restoreTask; }

    // Replay: the painting played again from a blank page at the recorder's pace, with the brush
    // sounds, on a layer of its own; the painting itself is not touched and shows again at the end.
    // Offered only when the recording gives the painting (CommandsRecorder::HasReplay).
    bool HasReplay() const;
    bool IsReplaying() const { return replayLayer != nullptr; }
    engine::RenderTexture* ReplayRenderTexture() const { return replayLayer.get(); }
    // Completes when the replay ends or is stopped; does nothing without a replay or during one.
    engine::Task<void> ReplayAsync();
    // Shows the painting as it is at once; the pass ends after the command it is on.
    void StopReplay();

    // The stroke-end effect.
    void ShowEffect(engine::Vector3 point, engine::Color colour);
    void HideEffect();

    // Two fingers, as the zoom controller tells them apart from painting. A stroke is live from its
    // finger's down to its up.
    bool IsStroking() const { return strokeIsLive; }
    // Takes the live stroke back as if it had never begun: no paint, no undo step, nothing recorded,
    // no stroke-end effect, the brush as before it.
    void CancelStroke();
    // While held, touches neither start, extend nor end strokes.
    void HoldPainting(bool hold) { paintingHeld = hold; }
    bool IsPaintingHeld() const { return paintingHeld; }

    // Touch handlers, as the parts' pointer-event relays and the touch system call them.
    void OnPointerDown(engine::Vector2 screenPosition, engine::Object* part);
    void OnPointerUp(engine::Vector2 screenPosition, engine::Object* part);
    void OnPointerEnter(engine::Object* part);
    void OnPointerExit(engine::Object* part);
    void OnFingerMove(const engine::Finger& finger);

protected:
    void Start() override;
    void Update() override;

private:
    // What PrepareAsync makes: the sheet it decodes (never released meanwhile) and, once made, the
    // paint layer copied from it.
    struct PreparedPage {
        std::shared_ptr<engine::Texture> sheet;
        std::shared_ptr<engine::RenderTexture> layer;
        // The paintable parts' outlines, by sprite: each takes longer than a frame to trace.
        std::unordered_map<const engine::Sprite*, std::shared_ptr<const engine::ColliderShape>> shapes;
    };
    using PointerHandler = std::function<void(engine::Vector2, engine::Object*)>;

    void OpenCurrentDrawing(engine::Object& copy);
    void InitializeItemPartMaterial(engine::SpriteRenderer& part, PreparedPage& ready);
    // A prepared page that is not opened gives its sheet back.
    void DropPrepared(PreparedPage& page);
    static std::shared_ptr<engine::RenderTexture> CreateRenderTextureFrom(const engine::TextureBase& texture);
    void AddColliderAndListenToInputEvents(engine::SpriteRenderer& part, const PreparedPage& ready);
    static void HandlePointerEvent(engine::PointerEventRelay& relay, engine::PointerEventKind kind,
                                   PointerHandler handler);
    void EndStroke(engine::Vector2 screenPosition);
    bool IsOnStrokePart(engine::Vector3 point) const;
    engine::Object* GetCorrectImagePart(engine::Object* part, engine::Vector2 screenPosition) const;
    bool IsHittingUIArea() const;
    engine::Vector3 ToWorldPos(engine::Vector2 screenPosition) const;
    const std::vector<engine::Touch>* ActiveTouches() const;
    void ShowHud();
    float ViewMagnification() const;

    void UpdateStrokeSpeed(const BrushBase& brush);
    void StopBrushSoundIfTouchIsStationaryOrEnded(BrushBase& brush);
    // Once for each brush chosen, page opened and screen size, the brush makes ahead what its first
    // stroke on the page draws with.
    void PrepareBrushAhead(BrushBase& brush);
    struct BrushPreparedFor {
        const BrushBase* brush = nullptr;
        int drawing = 0; // openedDrawings at the time
        int width = 0, height = 0;
        bool operator==(const BrushPreparedFor&) const = default;
    };
    BrushPreparedFor brushPreparedFor;

    void ApplyReplayedCommand(Command& command);
    // The selected brush and each replayed brush's colour and carried state go back as they were.
    void EndReplay();
    engine::Object* PartNamed(const std::string& name) const;

    void TakeUserStrokeSnapshot();
    void RestoreTexture(const engine::RenderTexture& textureToRestore);
    // The layer becomes `layer`, which every part shows from now on; the old one is released.
    void ReplaceLayer(std::shared_ptr<engine::RenderTexture> layer);

    void ApplyUserStrokesIfApplicable(const engine::Object& artWorkTemplate);
    void LoadDrawingData(std::string fileFullPath);
    engine::Task<void> RestoreDrawingAsync(std::string fileName, int openedDrawing);
    // The thumbnail as the main camera frames the page, taken now and drawn on a worker; null
    // without a camera or a renderer.
    std::shared_ptr<const engine::CameraSnapshot> TakeThumbnail();
    struct EncodedDrawing {
        std::vector<std::uint8_t> jpg;
        std::vector<std::uint8_t> png;
    };
    struct SavedDrawing {
        std::shared_ptr<engine::RenderTexture> layer; // null when refused
        std::string refusal;                          // why it belongs to another version of the page
        // None when there is no recording, or it cannot be read.
        std::optional<SerializableRecordedCommands> recording;
    };
    // Worker thread: reads, checks against the page and makes the layer of a saved painting.
    static SavedDrawing ReadSavedDrawing(const engine::DataFolder& folder, const std::string& fileName,
                                         const engine::Texture* sheet, int width, int height);
    static std::optional<SerializableRecordedCommands> ReadRecording(const engine::DataFolder& folder,
                                                                     const std::string& fileName);
    // The recording written with the painting, or removed when it shows nothing the page does not.
    engine::Task<void> SaveRecordingAsync(std::string drawingName);
    // Worker thread: touches nothing but its arguments.
    static EncodedDrawing EncodeDrawing(const engine::CameraSnapshot* thumbnail,
                                        const engine::RenderTexture& layer);
    engine::Task<void> WriteFileAsync(std::string fileName, std::vector<std::uint8_t> bytes);
    // The closed page's sheet leaves memory once its objects are gone, unless it is open again.
    engine::Task<void> ReleaseSheetAsync(std::shared_ptr<engine::Texture> sheet);

    engine::Handle<engine::Object> currentDrawing;
    UndoStack userStrokesSnapshots{30};
    IdGenerator commandIds;
    engine::Handle<ParticleSystemController> currentPintStrokeEffectInstance;
    engine::Handle<engine::Object> targetDrawingItem;
    bool isPointerInsideDrawing = false;
    bool strokeIsLive = false;
    bool paintingHeld = false;
    bool lastSaveLanded = true;
    float currentSpeedVel = 0;
    float smoothSpeed = 0;
    std::shared_ptr<engine::TextureBase> drawingMainTexture;
    // The open page's sprite sheet, whatever the layer was restored from.
    std::shared_ptr<engine::Texture> openSheet;
    std::shared_ptr<engine::RenderTexture> drawingRenderTexture;
    PreparedPage prepared;
    std::shared_ptr<engine::RenderTexture> snapshot;
    // Share their tiles with the layer: the page as drawn, and the layer as opened or restored.
    std::shared_ptr<engine::RenderTexture> blankLayer;
    std::shared_ptr<engine::RenderTexture> openedLayer;
    double timeBeforeStationary = -1;

    std::shared_ptr<engine::RenderTexture> replayLayer;
    std::optional<RecordedStrokesPlayer> replayPlayer;

    // Counts the drawings opened, so that a restore that lands after its drawing closed is dropped.
    int openedDrawings = 0;
    engine::Task<void> restoreTask;
    // Set while a thumbnail is drawn on a worker from the open sheet, which stays until it is done.
    std::weak_ptr<const engine::CameraSnapshot> thumbnailBeingDrawn;
};

} // namespace tintwell
