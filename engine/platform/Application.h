#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/AppOptions.h"

#include <functional>

namespace engine {

using SceneBuilder = std::function<void(Scene& scene, const AppOptions& options)>;

// Runs the app until it quits and returns the process's exit code. Makes the scene with the
// platform's systems in place (Screen, TouchSystem, EventSystem, Renderer, StateDump), lets
// `buildScene` fill it, then runs frames: in a window with real, paced time until it is closed;
// headless with fixed 1/60 s steps as fast as they go. With a script, the script drives the run and
// its end quits. Failures (no display, a bad script) print one line on stderr and return non-zero.
int RunApplication(const AppOptions& options, const SceneBuilder& buildScene);

// The whole command line: parses it, answers --version and --help, and runs.
int RunApplication(int argc, const char* const* argv, const SceneBuilder& buildScene);

} // namespace engine
