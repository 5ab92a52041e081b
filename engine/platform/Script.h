#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A script that cannot be read or run; the message says which step and why.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One step of an automation script, checked when the script is read. Screen points are as the
// script gives them: pixels from the top-left corner.
struct ScriptStep {
    enum class Kind { Wait, Frames, Tap, Touch, Drag, DragOver, Screenshot, Dump, Drop, Quit, Pinch, Wheel };

    static constexpr int DefaultDragSteps = 20;
    static constexpr double DefaultDragSeconds = 0.5;
    static constexpr int DefaultPinchSteps = 10;

    Kind kind = Kind::Quit;
    int index = 0; // from 1, for messages
    double seconds = 0;
    int frames = 0;
    std::string name; // tap, drag_over: the object; screenshot, dump, drop: the file
    RawPointerEvent::Kind touch = RawPointerEvent::Kind::Down;
    Vector2 from, to; // touch, pinch (its centre), wheel: from is the point
    int steps = DefaultDragSteps;
    float spanFrom = 0, spanTo = 0; // pinch: the fingers' distance apart at the start and the end
    float notches = 0;              // wheel

    std::string Describe() const; // "step 3 (tap)"
};

// Reads a script: a JSON array of steps. Throws ScriptError for malformed JSON, an unknown step or a
// step with missing or wrong values.
std::vector<ScriptStep> ParseScript(std::string_view json);
std::vector<ScriptStep> LoadScript(const std::filesystem::path& file);

} // namespace engine
