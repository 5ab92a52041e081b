#pragma once

#include "engine/core/Scene.h"
#include "engine/input/PointerEvents.h"
#include "engine/platform/Script.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Renderer;
class StateDump;
class TouchSystem;

// Plays an automation script against the running scene, one frame at a time. Touches go into the
// touch system as raw pointer events (pointer 0, the mouse's; a pinch's two fingers are pointers 1
// and 2, as a window's fingers are) and wheel turns as mouse events, converted from the script's
// top-left origin to the engine's bottom-left one; every pointer sample is followed by at least one frame, so
// a tap's down and up land in different frames. Waits count unscaled app time, then hold until pending worker
// jobs and held work have landed.
class ScriptRunner {
public:
    ScriptRunner(Scene& scene, std::vector<ScriptStep> steps, TouchSystem& touches, Renderer& renderer,
                 StateDump& dump);

    // Called before every frame. Returns nothing while the frame should run; the exit code once the
    // script has ended (0), quit (0) or failed (1, after one line on stderr).
    std::optional<int> BeforeFrame();

private:
    // Frames run until `untilTime`, then the pointer samples are sent and `frames` more frames run.
    struct Tick {
        std::vector<RawPointerEvent> events;
        int frames = 1;
        double untilTime = 0;
        std::function<void()> after; // once the frames have run
        bool landWork = false;       // workers finish before each frame; after `untilTime`, frames go on
                                     // until pending work has landed
        std::vector<RawMouseEvent> mouseEvents = {};
    };

    void Start(const ScriptStep& step);
    void Press(Vector2 bottomLeftPoint);
    void Drag(Vector2 from, Vector2 to, int steps, double seconds);
    void Pinch(Vector2 centre, float spanFrom, float spanTo, int steps);
    Rect ScreenBoundsOf(const ScriptStep& step) const;
    Vector2 FromScript(Vector2 topLeftPoint) const;
    double Now() const;

    Scene& scene_;
    std::vector<ScriptStep> steps_;
    TouchSystem& touches_;
    Renderer& renderer_;
    StateDump& dump_;
    std::size_t next_ = 0;
    std::vector<Tick> ticks_;
    std::size_t tick_ = 0;
    bool tickSent_ = false;
    int framesLeft_ = 0;
    bool quit_ = false;
};

} // namespace engine
