#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace bench {

// The whole app in this process as `tintwell --headless --draw-frames` runs it (fixed 1/60 s frames,
// SDL's software renderer drawing every frame, silent audio), on a fresh data folder, driven by
// automation script steps.
class AppHarness {
public:
    // `termsAccepted`: a later launch, which starts on the menu rather than the terms. Without
    // `drawFrames` frames are built but not drawn, as `tintwell --headless` runs them.
    AppHarness(int width, int height, bool termsAccepted = false, bool drawFrames = true);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Runs the steps (a JSON array, as in a script file) to their end and returns the real
    // milliseconds of every frame they ran.
    std::vector<double> Play(std::string_view steps);
    engine::Scene& GetScene() { return *scene_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::AppSystems> systems_;
};

} // namespace bench
