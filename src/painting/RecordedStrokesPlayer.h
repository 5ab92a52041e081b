#pragma once

#include "engine/core/Handle.h"
#include "painting/BrushFactory.h"
#include "painting/Command.h"
#include "painting/StrokeCommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace tintwell {

// Gives a recording's commands to live brushes again as the child gave them: a stroke selects its
// brush in `brushes` with the recorded colour (its set's entry when the set still has that colour, so
// texture brushes reveal the same texture), the recorded size and what the stroke took over from
// earlier strokes, and begins on the part of the recorded name; a point is given again as the finger
// gave it. Each brush's chosen colour is put back as soon as its stroke has begun, so the palettes
// never show a replayed colour; PutBrushesBack restores the selection and the carried states.
class RecordedStrokesPlayer {
public:
    using PartFinder = std::function<engine::Object*(const std::string& partName)>;
    struct Played {
        BrushBase* brush = nullptr; // the brush the command went to, if any
        bool strokeBegan = false;
        bool pointDrawn = false;
    };

    RecordedStrokesPlayer(engine::Handle<BrushFactory> brushes, PartFinder partNamed);

    // A stroke whose brush is not in the catalogue is left out, with its points, and logged.
    Played Play(const Command& command);
    BrushBase* CurrentBrush() const { return current.Get(); }
    // The factory's selection, and every brush's carried state, as before the first command.
    void PutBrushesBack();

private:
    Played BeginStroke(const StrokeCommand& stroke);

    struct BrushBefore {
        engine::Handle<BrushBase> brush;
        StrokeCommand::BrushState state;
    };
    engine::Handle<BrushFactory> brushes;
    PartFinder partNamed;
    std::string selectedBefore;
    std::vector<BrushBefore> before;
    engine::Handle<BrushBase> current;
};

} // namespace tintwell
