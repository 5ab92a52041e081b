/*
 * Keeps one flat list in which a stroke command opens a group and the points after it belong to
 * that group. hasStroke turns points away until a stroke is in, so a list that is not empty begins
 * with a stroke.
 */
#include "painting/SerializableRecordedCommands.h"

#include <algorithm>
#include <iterator>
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

void SerializableRecordedCommands::DropLatestStroke() {
    const auto latest = std::find_if(capturedCommands.rbegin(), capturedCommands.rend(),
                                     [](const std::shared_ptr<Command>& command) {
                                         return dynamic_cast<const StrokeCommand*>(command.get()) != nullptr;
                                     });
    if (latest == capturedCommands.rend())
        return;
    // The base of a reverse iterator is one past its element, so the next one's base is the stroke
    // itself: in S P S P indexes 2 and 3 go.
    capturedCommands.erase(std::next(latest).base(), capturedCommands.end());
    // Points always follow a stroke, so what is left begins with one.
    hasStroke = !capturedCommands.empty();
}

void SerializableRecordedCommands::Clear() {
    capturedCommands.clear();
    hasStroke = false;
}

} // namespace tintwell
