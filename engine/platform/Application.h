#pragma once

#include "engine/core/Scene.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/platform/AppOptions.h"

#include <functional>

namespace engine {

class Renderer;
class StateDump;
class TouchSystem;

using SceneBuilder = std::function<void(Scene& scene, const AppOptions& options)>;

struct AppSystems {
    TouchSystem& touches;
    Renderer& renderer;
    StateDump& dump;
};

// Puts the platform's systems into a fresh scene, as RunApplication does before building it: the
// screen at the options' size, touch and event systems, 2-D raycasts, audio, the renderer drawing
// through `backend` (headless: only captured frames, unless drawFrames) and the state dump with its
// frame statistics. For programs that drive the app's scene themselves, such as benchmarks.
AppSystems InstallAppSystems(Scene& scene, const AppOptions& options, std::unique_ptr<RenderBackend> backend);

// Runs the app until it quits and returns the process's exit code. Makes the scene with the
// platform's systems in place (Screen, TouchSystem, EventSystem, Renderer, StateDump), lets
// `buildScene` fill it, then runs frames: in a window with real, paced time until it is closed;
// headless with fixed 1/60 s steps as fast as they go. With a script, the script drives the run and
// its end quits. Failures (no display, a bad script) print one line on stderr and return non-zero.
int RunApplication(const AppOptions& options, const SceneBuilder& buildScene);

// The whole command line: parses it, answers --version and --help, and runs.
int RunApplication(int argc, const char* const* argv, const SceneBuilder& buildScene);

} // namespace engine
