/*
 * Sets up and runs the whole app, from the parsed options to the exit code. Options are completed
 * first, then the data folder is locked, the platform opened, and the scene given its systems,
 * seeded, built and run frame by frame. A failure caught on the way ends the run with one printed
 * line and a non-zero code, and later stages are not started. Objects are declared in the order
 * they depend on each other, so that the scene goes first at the end, then the platform, then the
 * lock.
 */
#include "engine/platform/Application.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/AppQuit.h"
#include "engine/core/FrameStats.h"
#include "engine/core/FreeMemory.h"
#include "engine/core/Random.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/platform/BuildWhileOutputReadies.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DataFolderPath.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ResidentMemory.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/StateDump.h"
#include "engine/platform/sdl/SdlWindowPlatform.h"
#include "engine/services/RecordingUrlHandler.h"
#include "engine/services/ScreenSaver.h"
#include "engine/services/sdl/SdlScreenSaver.h"
#include "engine/services/sdl/SdlUrlHandler.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <random>

namespace engine {

namespace {

// Returns 1 so that a caller can report and leave in one statement; command-line mistakes use 2
// instead.
int Fail(const std::string& message) {
    std::fprintf(stderr, "tintwell: %s\n", message.c_str());
    return 1;
}

// Each dump tells how the frames since the previous one went and how much memory the app holds.
void AddFrameStatsToDump(StateDump& dump, FrameStats& stats) {
    dump.AddDumpHook([&stats](nlohmann::json& state) {
        const FrameStats::Summary frames = stats.Take();
        state["frameStats"] = {{"frames", frames.frames},
                               {"p50Ms", frames.p50Ms},
                               {"p99Ms", frames.p99Ms},
                               {"maxMs", frames.maxMs},
                               {"over16ms", frames.over16ms}};
        // A size that cannot be read is written as null, so a reader of the dump can tell it from
        // a real figure.
        const std::optional<double> resident = ResidentMiB();
        state["rssMiB"] = resident ? nlohmann::json(*resident) : nlohmann::json(nullptr);
    });
}

} // namespace

// The order matters: the event system is built on the touch system and the raycaster on the event
// system. The returned references point to systems that belong to the scene, so they must not
// outlive it.
AppSystems InstallAppSystems(Scene& scene, const AppOptions& options,
                             std::unique_ptr<RenderBackend> backend) {
    KeepLargeBlocksMapped();
    Screen::Of(scene).SetSize(options.width, options.height);
    if (options.safeAreaInsets)
        Screen::Of(scene).SetSafeAreaInsets(*options.safeAreaInsets);
    StateDump& dump = StateDump::Of(scene);
    TouchSystem& touches = scene.AddSystem(std::make_unique<TouchSystem>(scene));
    EventSystem& events = scene.AddSystem(std::make_unique<EventSystem>(scene, touches));
    scene.AddSystem(std::make_unique<Physics2DRaycaster>(scene, events));
    // Headless alone does not silence the sound here: RunApplication or the command line sets
    // silentAudio, and a program that calls this itself has to set it too.
    AudioSystem::Create(scene, {options.silentAudio ? AudioBackend::Silent : AudioBackend::OpenAL, {}});
    Renderer& renderer = Renderer::Install(scene, std::move(backend));
    // Plain --headless gives true, --headless with --draw-frames gives false, and a run in a
    // window is false either way.
    renderer.drawOnlyCapturedFrames = options.headless && !options.drawFrames;
    AddFrameStatsToDump(dump, FrameStats::Of(scene));
    // Headless runs open nothing outside the app: they record what they would have opened.
    if (options.headless) {
        RecordingUrlHandler::Install(scene);
    } else {
        UrlHandler::Install(scene, std::make_unique<SdlUrlHandler>());
        ScreenSaver::Install(scene, std::make_unique<SdlScreenSaver>());
    }
    AppQuit::Of(scene);
    dump.AddDumpHook([&scene](nlohmann::json& state) {
        // Only the recording handler has a list, so in a window the cast gives null and the dump
        // shows an empty array under the same key.
        auto* recording = dynamic_cast<const RecordingUrlHandler*>(scene.GetSystem<UrlHandler>());
        state["openedUrls"] = recording ? recording->OpenedUrls() : std::vector<std::string>{};
        state["screenSaverHeldOff"] = ScreenSaver::Of(scene).IsHeldOff();
    });
    return {touches, renderer, dump};
}

int RunApplication(const AppOptions& given, const SceneBuilder& buildScene) {
    AppOptions options = given;
    options.silentAudio = options.silentAudio || options.headless;
    // Read before the lock and the window, so that a bad script stops the run before either
    // exists.
    std::vector<ScriptStep> steps;
    try {
        if (options.scriptPath)
            steps = LoadScript(*options.scriptPath);
        if (!options.dataDir) {
            options.dataDir = DefaultDataFolderPath();
            options.configDir = DefaultConfigFolderPath();
        }
    } catch (const std::exception& e) {
        return Fail("script " + options.scriptPath->string() + ": " + e.what());
    }

    // Declared ahead of the platform and the scene so that it is released after them: the frames
    // that finish held saves at the end of RunFrames still run under the lock.
    std::optional<DataFolderLock> lock;
    try {
        lock = DataFolderLock::TryAcquire(*options.dataDir);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (!lock)
        return Fail("another Tintwell is already open on " + options.dataDir->string() +
                    "; close it first (one window per data folder)");

    std::unique_ptr<Platform> platform;
    if (options.headless) {
        platform = std::make_unique<HeadlessPlatform>(options.width, options.height);
    } else {
        std::string error;
        platform = SdlWindowPlatform::Open(options.width, options.height, options.fullscreen, error);
        if (!platform)
            return Fail(error);
    }

    try {
        Scene scene;
        if (options.headless)
            scene.GetTime().fixedStep = FixedFrameStep;
        const AppSystems systems = InstallAppSystems(scene, options, platform->CreateBackend());
        // Seeded before the build, so that draws made while the scene is filled repeat as well.
        Random::InitState(options.seed ? *options.seed : std::random_device{}());
        BuildWhileOutputReadies(systems.renderer, [&] { buildScene(scene, options); });
        std::optional<ScriptRunner> runner;
        if (options.scriptPath)
            runner.emplace(scene, std::move(steps), systems.touches, systems.renderer, systems.dump);
        return RunFrames(*platform, scene, runner ? &*runner : nullptr);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}

int RunApplication(int argc, const char* const* argv, const SceneBuilder& buildScene) {
    const CommandLine command = CommandLine::Parse(argc, argv);
    if (!command.options) {
        std::fputs(command.output.c_str(), stdout);
        if (!command.error.empty())
            std::fprintf(stderr, "%s\n", command.error.c_str());
        return command.exitCode;
    }
    return RunApplication(*command.options, buildScene);
}

} // namespace engine
