/*
 * Turns script text into a list of checked steps, so that a runner meets only values within the
 * limits below. LoadScript reads the bytes and hands them to ParseScript, which checks size and
 * depth, parses the JSON and passes each array element to ParseStep. ParseStep picks the kind by
 * the key it finds and reads the fields through Number, Text and Point. Errors found on the way
 * leave as ScriptError, and one bad step rejects the whole script.
 */
#include "engine/platform/Script.h"

#include "engine/core/JsonLimits.h"
#include "engine/io/IoError.h"
#include "engine/io/ReadRegularFile.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Describe indexes this table by the value of ScriptStep::Kind, so the order must match the enum:
// a new kind needs its name at the same place here.
constexpr const char* KindNames[] = {"wait",       "frames", "tap",  "touch", "drag",  "drag_over",
                                     "screenshot", "dump",   "drop", "quit",  "pinch", "wheel"};

constexpr double MaxSeconds = 3600;
constexpr double MaxFrames = 1e6;
constexpr double MaxDragSteps = 1e5;
constexpr double MaxCoordinate = 1e5;
constexpr double MaxNotches = 100;
// At most 4 MiB of text and a depth of 16; LoadScript passes the same byte limit to the file read,
// so both paths agree.
constexpr JsonLimits Limits{.maxBytes = std::size_t{4} << 20, .maxDepth = 16};

// Streams print at most six significant digits and no trailing zeros, so a limit reads as 3600 or
// 1e+06 in a message, where std::to_string would give 3600.000000.
std::string Shortest(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Being noreturn lets callers use it as the last branch of a check without returning a value after
// it.
[[noreturn]] void Fail(int index, std::string_view what) {
    throw ScriptError("step " + std::to_string(index) + ": " + std::string(what));
}

// Scripts are written by hand: a value far outside what a run can use is a mistake to report, not a
// number to cast (an int cast of 1e10 is undefined, a wait of 1e308 never ends).
double Number(const Json& value, int index, const char* field, double min, double max) {
    // The range test is written as "not inside" rather than "below or above", so that a NaN, for
    // which every comparison is false, would be refused as well.
    if (!value.is_number() || !(value.get<double>() >= min && value.get<double>() <= max))
        Fail(index,
             std::string("\"") + field + "\" needs a number from " + Shortest(min) + " to " + Shortest(max));
    return value.get<double>();
}

std::string Text(const Json& value, int index, const char* field) {
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(index, std::string("\"") + field + "\" needs a non-empty string");
    return value.get<std::string>();
}

// Both coordinates report the same field name on failure, since the script has one [x, y] array
// for them.
Vector2 Point(const Json& value, int index, const char* field) {
    if (!value.is_array() || value.size() != 2)
        Fail(index, std::string("\"") + field + "\" needs [x, y]");
    return {static_cast<float>(Number(value[0], index, field, -MaxCoordinate, MaxCoordinate)),
            static_cast<float>(Number(value[1], index, field, -MaxCoordinate, MaxCoordinate))};
}

// Reads "steps" and "seconds" of a drag from `holder`, keeping the defaults when absent.
void DragPacing(const Json& holder, ScriptStep& step) {
    // When absent, `steps` keeps the value the struct starts with, 20. `seconds` starts at 0 in
    // the struct, so its default has to be set here or a drag would lose its pacing.
    if (holder.contains("steps"))
        step.steps = static_cast<int>(Number(holder["steps"], step.index, "steps", 1, MaxDragSteps));
    step.seconds = holder.contains("seconds")
                       ? Number(holder["seconds"], step.index, "seconds", 0, MaxSeconds)
                       : ScriptStep::DefaultDragSeconds;
}

// Refusing unknown keys turns a misspelt optional field, such as "step" for "steps", into an error
// instead of a silent default.
void RequireOnly(const Json& object, int index, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* a : allowed)
            known = known || key == a;
        if (!known)
            Fail(index, "unexpected field \"" + key + "\"");
    }
}

// The first key matched in the order of the tests decides the kind, and RequireOnly then refuses
// what does not belong to it. {"wait": 1, "tap": "a"} is therefore taken as a wait and fails on
// the unexpected "tap". A new kind needs a branch here, an enum value and an entry in KindNames.
ScriptStep ParseStep(const Json& json, int index) {
    if (!json.is_object() || json.empty())
        Fail(index, "a step is an object such as {\"wait\": 0.5}");
    ScriptStep step;
    step.index = index;
    if (json.contains("wait")) {
        step.kind = ScriptStep::Kind::Wait;
        RequireOnly(json, index, {"wait"});
        step.seconds = Number(json["wait"], index, "wait", 0, MaxSeconds);
    } else if (json.contains("frames")) {
        step.kind = ScriptStep::Kind::Frames;
        RequireOnly(json, index, {"frames"});
        // The cast drops a fraction, so 2.9 gives 2 frames; 0 is allowed and lets the script go on
        // at once.
        step.frames = static_cast<int>(Number(json["frames"], index, "frames", 0, MaxFrames));
    } else if (json.contains("tap")) {
        step.kind = ScriptStep::Kind::Tap;
        RequireOnly(json, index, {"tap"});
        step.name = Text(json["tap"], index, "tap");
    } else if (json.contains("touch")) {
        step.kind = ScriptStep::Kind::Touch;
        RequireOnly(json, index, {"touch", "x", "y"});
        // The Cancel kind, which pointer events also have, cannot be asked for by a script.
        const std::string phase = Text(json["touch"], index, "touch");
        if (phase == "down")
            step.touch = RawPointerEvent::Kind::Down;
        else if (phase == "move")
            step.touch = RawPointerEvent::Kind::Move;
        else if (phase == "up")
            step.touch = RawPointerEvent::Kind::Up;
        else
            Fail(index, "\"touch\" is \"down\", \"move\" or \"up\", not \"" + phase + "\"");
        if (!json.contains("x") || !json.contains("y"))
            Fail(index, "a touch needs \"x\" and \"y\"");
        step.from = {static_cast<float>(Number(json["x"], index, "x", -MaxCoordinate, MaxCoordinate)),
                     static_cast<float>(Number(json["y"], index, "y", -MaxCoordinate, MaxCoordinate))};
    } else if (json.contains("drag")) {
        step.kind = ScriptStep::Kind::Drag;
        RequireOnly(json, index, {"drag"});
        const Json& drag = json["drag"];
        if (!drag.is_object() || !drag.contains("from") || !drag.contains("to"))
            Fail(index, "\"drag\" needs an object with \"from\" and \"to\"");
        // The outer RequireOnly sees only the "drag" key, so the inner object needs a check of its
        // own.
        RequireOnly(drag, index, {"from", "to", "steps", "seconds"});
        step.from = Point(drag["from"], index, "from");
        step.to = Point(drag["to"], index, "to");
        DragPacing(drag, step);
    } else if (json.contains("drag_over")) {
        step.kind = ScriptStep::Kind::DragOver;
        // Here the pacing fields stand beside "drag_over", whose value is the object's name, while
        // "drag" holds them inside its object.
        RequireOnly(json, index, {"drag_over", "steps", "seconds"});
        step.name = Text(json["drag_over"], index, "drag_over");
        DragPacing(json, step);
    } else if (json.contains("pinch")) {
        step.kind = ScriptStep::Kind::Pinch;
        RequireOnly(json, index, {"pinch"});
        const Json& pinch = json["pinch"];
        if (!pinch.is_object() || !pinch.contains("center") || !pinch.contains("from") ||
            !pinch.contains("to"))
            Fail(index, "\"pinch\" needs an object with \"center\", \"from\" and \"to\"");
        RequireOnly(pinch, index, {"center", "from", "to", "steps"});
        // The centre is kept in `from`, the struct's point field, while the script's own "from"
        // and "to" are finger distances and go to spanFrom and spanTo.
        step.from = Point(pinch["center"], index, "center");
        step.spanFrom = static_cast<float>(Number(pinch["from"], index, "from", 1, MaxCoordinate));
        step.spanTo = static_cast<float>(Number(pinch["to"], index, "to", 1, MaxCoordinate));
        // Replaces the struct's starting value, which is the drag default of 20, with the pinch
        // default of 10.
        step.steps = ScriptStep::DefaultPinchSteps;
        if (pinch.contains("steps"))
            step.steps = static_cast<int>(Number(pinch["steps"], index, "steps", 1, MaxDragSteps));
    } else if (json.contains("wheel")) {
        step.kind = ScriptStep::Kind::Wheel;
        RequireOnly(json, index, {"wheel"});
        const Json& wheel = json["wheel"];
        if (!wheel.is_object() || !wheel.contains("x") || !wheel.contains("y") || !wheel.contains("delta"))
            Fail(index, "\"wheel\" needs an object with \"x\", \"y\" and \"delta\"");
        RequireOnly(wheel, index, {"x", "y", "delta"});
        step.from = {static_cast<float>(Number(wheel["x"], index, "x", -MaxCoordinate, MaxCoordinate)),
                     static_cast<float>(Number(wheel["y"], index, "y", -MaxCoordinate, MaxCoordinate))};
        step.notches = static_cast<float>(Number(wheel["delta"], index, "delta", -MaxNotches, MaxNotches));
    } else if (json.contains("screenshot")) {
        step.kind = ScriptStep::Kind::Screenshot;
        RequireOnly(json, index, {"screenshot"});
        step.name = Text(json["screenshot"], index, "screenshot");
    } else if (json.contains("dump")) {
        step.kind = ScriptStep::Kind::Dump;
        RequireOnly(json, index, {"dump"});
        step.name = Text(json["dump"], index, "dump");
    } else if (json.contains("drop")) {
        step.kind = ScriptStep::Kind::Drop;
        RequireOnly(json, index, {"drop"});
        step.name = Text(json["drop"], index, "drop");
    } else if (json.contains("quit")) {
        step.kind = ScriptStep::Kind::Quit;
        // The value of "quit" is not looked at; the key alone is enough.
        RequireOnly(json, index, {"quit"});
    } else {
        // Objects keep their keys sorted, so with several unknown keys the message names the
        // alphabetically first. The empty check at the top makes begin() valid here.
        Fail(index, "unknown step \"" + json.begin().key() + "\"");
    }
    return step;
}

} // namespace

std::string ScriptStep::Describe() const {
    return "step " + std::to_string(index) + " (" + KindNames[static_cast<int>(kind)] + ")";
}

std::vector<ScriptStep> ParseScript(std::string_view text) {
    // Runs on the raw text before parsing, so that text over the limits is refused before a JSON
    // tree is built from it.
    if (const auto breach = JsonLimitBreach(text, Limits))
        throw ScriptError("the script is " + *breach);
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number such as 1e309.
        throw ScriptError(std::string("malformed JSON: ") + e.what());
    }
    if (!json.is_array())
        throw ScriptError("a script is a JSON array of steps");
    std::vector<ScriptStep> steps;
    int index = 0;
    // Incremented before the call, so messages count steps from 1.
    for (const Json& step : json)
        steps.push_back(ParseStep(step, ++index));
    return steps;
}

std::vector<ScriptStep> LoadScript(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadRegularFile(file, Limits.maxBytes);
    } catch (const IoError& error) {
        // Rethrown as ScriptError so that callers have one type to catch for an unreadable file
        // and for a bad step.
        throw ScriptError(error.what());
    }
    return ParseScript(std::string(bytes.begin(), bytes.end()));
}

} // namespace engine
