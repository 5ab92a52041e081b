#pragma once

#include "painting/Command.h"
#include "painting/PointCommand.h"
#include "painting/StrokeCommand.h"

#include <memory>
#include <vector>

namespace tintwell {

// The captured commands of one drawing in capture order: each stroke command followed by the point
// commands of that stroke. The list holds the very commands it was given.
class SerializableRecordedCommands {
public:
    const std::vector<std::shared_ptr<Command>>& CapturedCommands() const { return capturedCommands; }

    void CaptureStokeCommand(std::shared_ptr<StrokeCommand> strokeCommand);
    // Throws std::logic_error when no stroke command came before it.
    void CaptureProccessPointCommand(std::shared_ptr<PointCommand> proccessPointCommand);
    // Removes the latest stroke command and the point commands after it.
    void DropLatestStroke();
    void Clear();

private:
    std::vector<std::shared_ptr<Command>> capturedCommands;
    bool hasStroke = false;
};

} // namespace tintwell
