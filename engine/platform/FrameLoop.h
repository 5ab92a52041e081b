#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace engine {

class ScriptRunner;

// The step of every headless frame, and of the frames that let held work land at the end.
inline constexpr float FixedFrameStep = 1.0f / 60.0f;

// Runs the scene's frames on `platform` until the platform closes, the app quits or the script
// (when there is one) ends; then lets held work land. Returns the exit code. After each frame the
// platform is told whether it showed anything new, and a worker finishing its job wakes the platform,
// so a window that shows no change can sleep until there is something to do.
int RunFrames(Platform& platform, Scene& scene, ScriptRunner* runner);

} // namespace engine
