#pragma once

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class SdlWindowPlatform;
}

namespace bench {

// Where the harness's frames go.
enum class Frames {
    Built,    // built but not drawn, as `tintwell --headless` runs them
    InMemory, // drawn by SDL's software renderer into memory, as `tintwell --headless --draw-frames` does
    InWindow  // an SDL window opened as the app opens its own, shown by SDL's software renderer
};

// Script steps the app benchmarks share: past the terms to the menu, into the Animals gallery, onto
// its cat.
namespace steps {
inline constexpr const char* Start = R"([{"wait": 0.3}, {"tap": "TermsAcceptButton"}, {"wait": 1.5}])";
inline constexpr const char* OpenGallery = R"([{"tap": "Animals"}, {"wait": 1.5}])";
inline constexpr const char* OpenPage = R"([{"tap": "Animals-Cat"}, {"wait": 1.2}])";
} // namespace steps

// Without a display, windows are SDL's offscreen ones.
void UseOffscreenWindowsWithoutDisplay();

// The whole app in this process as `tintwell --headless` runs it (fixed 1/60 s frames, silent audio),
// its frames going where `frames` says, on a fresh data folder, driven by automation script steps.
class AppHarness {
public:
    // `termsAccepted`: a later launch, which starts on the menu rather than the terms.
    AppHarness(int width, int height, bool termsAccepted = false, Frames frames = Frames::InMemory);
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Runs the steps (a JSON array, as in a script file) to their end and returns the real
    // milliseconds of every frame they ran.
    std::vector<double> Play(std::string_view steps);
    engine::Scene& GetScene() { return *scene_; }

private:
    std::filesystem::path dataDir_;
    // Outlives the scene, whose renderer draws into it.
    std::unique_ptr<engine::SdlWindowPlatform> window_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::AppSystems> systems_;
};

} // namespace bench
