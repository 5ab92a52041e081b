#include "painting/SerializableRecordedCommands.h"

#include <stdexcept>

namespace tintwell {

void SerializableRecordedCommands::CaptureStokeCommand(std::shared_ptr<StrokeCommand> strokeCommand) {
    if (!strokeCommand)
        return;
    capturedCommands.push_back(std::move(strokeCommand));
    hasStroke = true;
}

void SerializableRecordedCommands::CaptureProccessPointCommand(
    std::shared_ptr<PointCommand> proccessPointCommand) {
    if (!proccessPointCommand)
        return;
    if (!hasStroke)
        throw std::logic_error("a point command was captured before any stroke command");
    capturedCommands.push_back(std::move(proccessPointCommand));
}

void SerializableRecordedCommands::Clear() {
    capturedCommands.clear();
    hasStroke = false;
}

} // namespace tintwell
