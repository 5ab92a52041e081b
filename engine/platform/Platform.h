#pragma once

#include "engine/core/Time.h"
#include "engine/gfx/RenderBackend.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Screen;
class TouchSystem;

// Where frames come from and go to: a window with its events, or nothing at all (headless).
class Platform {
public:
    virtual ~Platform() = default;

    // The backend that shows this platform's frames; called once, before the first frame.
    virtual std::unique_ptr<RenderBackend> CreateBackend() = 0;
    // Before each frame: hands input to the touch system and keeps the screen's size current.
    // Returns false once the user asked to quit.
    virtual bool PumpEvents(TouchSystem& touches, Screen& screen) = 0;
    // After PumpEvents: whether the window was asked to close (its close button, Alt+F4) since the
    // last call. The app decides what that does (AppQuit).
    virtual bool TakeCloseRequest() { return false; }
    // After PumpEvents: the files dropped on the window since the last call, in the order dropped.
    virtual std::vector<std::filesystem::path> TakeDroppedFiles() { return {}; }
    // After each frame: waits as the frame rate asks and returns the real seconds the next frame
    // covers (ignored by a fixed-step scene). `quiet`: the frame showed nothing new, so a window may
    // wait longer, until input arrives, Wake is called or a short while has passed.
    virtual float EndFrame(const Time& time, bool quiet) = 0;
    // Thread-safe: ends a quiet wait early, for work that the next frame takes up (a worker's job).
    virtual void Wake() {}
};

} // namespace engine
