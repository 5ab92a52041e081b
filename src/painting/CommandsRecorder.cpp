/*
 * Records strokes and their points, keeps undo steps beside them, and replays the list as a
 * coroutine. Undoing and cleaning only flip the undone mark on shared stroke objects, so the
 * recorded list keeps its order and replay skips what is marked. Pause and stop are flags that the
 * running pass polls between commands.
 */
#include "painting/CommandsRecorder.h"

#include "engine/async/Awaiters.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tintwell {

namespace {
constexpr double PauseCheckSeconds = 0.05;
}

void CommandsRecorder::CaptureNewStroke(std::shared_ptr<StrokeCommand> strokeCommand) {
    if (!strokeCommand)
        return;
    lastStroke = strokeCommand.get();
    // The step takes its own share first, since the next line moves the pointer away.
    steps.push_back({strokeCommand, {}});
    recordedCommands.CaptureStokeCommand(std::move(strokeCommand));
}

void CommandsRecorder::CapturePointProccess(std::shared_ptr<PointCommand> proccessPointCommand) {
    recordedCommands.CaptureProccessPointCommand(std::move(proccessPointCommand));
}

void CommandsRecorder::DropLastStroke() {
    if (!lastStroke)
        return;
    // The latest step may be a clean made after the stroke, which has no stroke and must stay.
    if (!steps.empty() && steps.back().stroke.get() == lastStroke)
        steps.pop_back();
    recordedCommands.DropLatestStroke();
    lastStroke = nullptr;
}

void CommandsRecorder::Clear() {
    recordedCommands.Clear();
    steps.clear();
    lastStroke = nullptr;
    coversPainting = true;
}

bool CommandsRecorder::HasReplay() const {
    if (!coversPainting)
        return false;
    const auto& commands = recordedCommands.CapturedCommands();
    return std::any_of(commands.begin(), commands.end(), [](const std::shared_ptr<Command>& command) {
        const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get());
        return stroke && !stroke->IsUndone();
    });
}

void CommandsRecorder::AdoptRestored(std::optional<SerializableRecordedCommands> saved, bool restoredBlank) {
    SerializableRecordedCommands adopted = saved ? std::move(*saved) : SerializableRecordedCommands{};
    for (const std::shared_ptr<Command>& command : recordedCommands.CapturedCommands()) {
        if (auto stroke = std::dynamic_pointer_cast<StrokeCommand>(command)) {
            // Strokes captured before the restore stay in the list after the saved ones, but
            // marked undone so that replay skips them and their points.
            stroke->SetIsUndone(true);
            adopted.CaptureStokeCommand(std::move(stroke));
        } else {
            adopted.CaptureProccessPointCommand(std::static_pointer_cast<PointCommand>(command));
        }
    }
    recordedCommands = std::move(adopted);
    steps.clear();
    // Moving the contents out above leaves the optional engaged, so has_value() still tells
    // whether a recording came with the painting.
    coversPainting = saved.has_value() || restoredBlank;
}

void CommandsRecorder::CaptureClean() {
    Step step;
    step.coveredBefore = std::exchange(coversPainting, true);
    for (const std::shared_ptr<Command>& command : recordedCommands.CapturedCommands())
        if (auto stroke = std::dynamic_pointer_cast<StrokeCommand>(command); stroke && !stroke->IsUndone()) {
            // Only strokes still standing are noted. With A and B drawn and B undone, the clean
            // notes A alone, so taking it back revives A and not B.
            stroke->SetIsUndone(true);
            step.cleaned.push_back(std::move(stroke));
        }
    steps.push_back(std::move(step));
}

void CommandsRecorder::TakeBackLastStep() {
    if (steps.empty())
        return;
    const Step step = std::move(steps.back());
    steps.pop_back();
    if (step.stroke)
        step.stroke->SetIsUndone(true);
    if (!step.stroke)
        coversPainting = step.coveredBefore;
    for (const std::shared_ptr<StrokeCommand>& stroke : step.cleaned)
        stroke->SetIsUndone(false);
}

void CommandsRecorder::KeepLatestSteps(std::size_t count) {
    // Drops the oldest steps: with 12 steps and a count of 10 the first two go. Their strokes keep
    // their marks and can no longer be taken back here.
    if (steps.size() > count)
        steps.erase(steps.begin(), steps.end() - static_cast<std::ptrdiff_t>(count));
}

void CommandsRecorder::StopReplay() {
    shouldStopReplay = true;
    // Clearing the pause lets a waiting pass leave its polling loop and reach the stop check.
    shouldPauseReplay = false;
}

engine::Task<void> CommandsRecorder::StartReplayAsync(bool fromDrawingFile) {
    shouldPauseReplay = false;
    // With a pass already running, clearing the pause was all there was to do, and this call
    // completes without waiting for that pass.
    if (!isReplaying)
        co_await ReplayCommandsAsync(fromDrawingFile);
}

engine::Task<void> CommandsRecorder::ReplayCommandsAsync(bool fromDrawingFile) {
    // Also keeps the modulo below from dividing by zero.
    if (speedMultiplier < 1)
        throw std::invalid_argument("speedMultiplier must be at least 1");
    shouldStopReplay = false;
    shouldPauseReplay = false;
    isReplaying = true;
    counter = 0;
    const StrokeCommand* lastStroke = nullptr;
    // A copy: applying a command must not invalidate the walk, and the pass leaves the list unchanged.
    const std::vector<std::shared_ptr<Command>> commands = recordedCommands.CapturedCommands();
    for (const std::shared_ptr<Command>& command : commands) {
        while (shouldPauseReplay)
            co_await engine::WaitSeconds(PauseCheckSeconds);
        ++counter;
        bool isUndone = false;
        if (const auto* stroke = dynamic_cast<const StrokeCommand*>(command.get())) {
            lastStroke = stroke;
            isUndone = stroke->IsUndone();
        } else if (lastStroke) {
            // Points carry no undone mark of their own, so they follow the stroke before them. The
            // mark is read as the pass goes, so an undo made meanwhile affects the commands still
            // ahead.
            isUndone = lastStroke->IsUndone();
        }
        if (!isUndone && applyCommand)
            applyCommand(*command);
        // The counter includes undone commands, but an undone one never waits: at a multiplier of
        // 6, if command 6 is undone, the next wait comes no earlier than command 12.
        if (!fromDrawingFile && !isUndone && counter % speedMultiplier == 0)
            co_await engine::WaitSeconds(waitingSpeed);
        if (shouldStopReplay)
            break;
    }
    isReplaying = false;
}

} // namespace tintwell
