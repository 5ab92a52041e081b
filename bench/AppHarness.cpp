/*
 * Starts the whole app inside the benchmark process, plays script steps against it and times the
 * frames they run. The constructor makes a data folder, picks where frames are drawn, installs the
 * systems on the scene and only then builds the app's content. Each Play call runs its own script
 * on that same scene, so the app stays where the previous steps left it.
 */
#include "AppHarness.h"

#include "app/AppScene.h"
#include "engine/gfx/Screen.h"
#include "engine/platform/BuildWhileOutputReadies.h"
#include "engine/platform/Script.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace bench {

void UseOffscreenWindowsWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

AppHarness::AppHarness(int width, int height, bool termsAccepted, Frames frames) {
    // The random number makes it unlikely that two harnesses share a folder and see each other's
    // saved state.
    dataDir_ =
        std::filesystem::temp_directory_path() / ("tintwell-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dataDir_);
    if (termsAccepted)
        std::ofstream(dataDir_ / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
    engine::AppOptions options;
    options.headless = options.silentAudio = true;
    options.drawFrames = frames != Frames::Built;
    options.width = width;
    options.height = height;
    options.dataDir = dataDir_;
    scene_ = std::make_unique<engine::Scene>();
    scene_->GetTime().fixedStep = 1.0f / 60.0f;
    std::unique_ptr<engine::RenderBackend> backend;
    if (frames == Frames::InWindow) {
        // Has to come before Open, since SDL reads the video driver hint when its video subsystem
        // starts.
        UseOffscreenWindowsWithoutDisplay();
        std::string error;
        window_ = engine::SdlWindowPlatform::Open(width, height, false, error);
        if (!window_)
            throw std::runtime_error(error);
        backend = window_->CreateSoftwareBackend();
    } else {
        backend = engine::RenderBackend::CreateSoftware(width, height);
    }
    systems_ =
        std::make_unique<engine::AppSystems>(engine::InstallAppSystems(*scene_, options, std::move(backend)));
    engine::BuildWhileOutputReadies(systems_->renderer,
                                    [&] { tintwell::BuildAppScene(*scene_, options, TINTWELL_ASSETS_DIR); });
}

AppHarness::~AppHarness() {
    // Reset by hand because members are otherwise destroyed only after this body, when the folder
    // under the app would already be gone.
    systems_.reset();
    scene_.reset();
    window_.reset();
    std::error_code ignored;
    // With an error code a failed removal is ignored; a filesystem exception leaving a destructor
    // would end the program.
    std::filesystem::remove_all(dataDir_, ignored);
}

std::vector<double> AppHarness::Play(std::string_view steps) {
    using Clock = std::chrono::steady_clock;
    engine::ScriptRunner runner(*scene_, engine::ParseScript(steps), systems_->touches, systems_->renderer,
                                systems_->dump);
    std::vector<double> times;
    while (true) {
        if (std::optional<int> exit = runner.BeforeFrame()) {
            if (*exit != 0)
                throw std::runtime_error("a benchmark's script failed");
            return times;
        }
        // The clock starts after BeforeFrame, so the script's work there is not counted, while
        // pumping the window's events is.
        const auto start = Clock::now();
        if (window_)
            window_->PumpEvents(systems_->touches, engine::Screen::Of(*scene_));
        scene_->RunFrame(1.0f / 60.0f);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

} // namespace bench
