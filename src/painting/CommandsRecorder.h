#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "painting/SerializableRecordedCommands.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tintwell {

class PaintController;

// Keeps the commands of the open drawing's strokes in the order they happened, and walks through them
// again at a controlled pace with pause and stop. The pass itself draws nothing: whoever plays the
// commands back sets applyCommand, which the pass calls for every command of a stroke not undone.
//
// It also keeps which strokes the undo steps stand for, so that an undo marks its stroke undone, a
// clean marks every stroke before it undone, and the clean's undo clears those marks again.
class CommandsRecorder : public engine::ComponentOf<CommandsRecorder> {
public:
    int speedMultiplier = 6;    // at least 1: the pass waits once after this many commands
    float waitingSpeed = 0.01f; // seconds
    engine::Handle<PaintController> replayBoard;
    bool RandomizeBrushesOnReplay = false;
    std::function<void(Command&)> applyCommand;

    SerializableRecordedCommands& RecordedCommands() { return recordedCommands; }
    const SerializableRecordedCommands& RecordedCommands() const { return recordedCommands; }
    bool IsReplaying() const { return isReplaying; }
    bool IsPaused() const { return shouldPauseReplay; }
    // How many commands of the list the running pass has passed.
    int Counter() const { return counter; }

    void CaptureNewStroke(std::shared_ptr<StrokeCommand> strokeCommand);
    // Throws std::logic_error before any stroke.
    void CapturePointProccess(std::shared_ptr<PointCommand> proccessPointCommand);
    // The latest captured stroke is this one.
    bool IsCapturing(const StrokeCommand* stroke) const { return stroke && stroke == lastStroke; }
    // The latest stroke was taken back before it ended (a pinch began): it and its points are
    // forgotten, with its undo step.
    void DropLastStroke();
    void Clear();

    // Resumes a paused pass, or runs one and completes when it ends; never starts a second pass.
    engine::Task<void> StartReplayAsync(bool fromDrawingFile);
    // Pauses, or resumes a paused pass.
    void PauseReplay() { shouldPauseReplay = !shouldPauseReplay; }
    // The running pass ends after the command it is on, paused or not.
    void StopReplay();
    // Without waits when fromDrawingFile: the whole list in one go.
    engine::Task<void> ReplayCommandsAsync(bool fromDrawingFile);

    // Undo steps, kept as deep as the paint board's undo stack.
    void CaptureClean();
    void TakeBackLastStep();
    void KeepLatestSteps(std::size_t count);

    // Whether replaying the recording from a blank page gives the painting: not so for a painting
    // restored without its recording (painted before recordings were kept, or its file was damaged),
    // until a clean.
    bool CoversPainting() const { return coversPainting; }
    // Coverage and at least one stroke that was not taken back.
    bool HasReplay() const;
    // A saved painting replaced the layer: the strokes captured before it lost their pixels, and the
    // saved recording, when there is one, goes first.
    void AdoptRestored(std::optional<SerializableRecordedCommands> saved, bool restoredBlank);

private:
    struct Step {
        std::shared_ptr<StrokeCommand> stroke;               // a stroke's step
        std::vector<std::shared_ptr<StrokeCommand>> cleaned; // a clean's step
        bool coveredBefore = true;
    };

    SerializableRecordedCommands recordedCommands;
    std::vector<Step> steps;
    const StrokeCommand* lastStroke = nullptr;
    bool coversPainting = true;
    bool shouldStopReplay = false;
    bool shouldPauseReplay = false;
    bool isReplaying = false;
    int counter = 0;
};

} // namespace tintwell
