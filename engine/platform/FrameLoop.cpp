#include "engine/platform/FrameLoop.h"

#include "engine/async/WorkInProgress.h"
#include "engine/core/AppQuit.h"
#include "engine/core/FrameStats.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/input/TouchSystem.h"
#include "engine/platform/FileDrops.h"
#include "engine/platform/ScriptRunner.h"

#include <chrono>
#include <optional>

namespace engine {

namespace {

// A drawing whose save is under way when the app is told to quit is still written: frames go on,
// without input, until the pending work has landed or the wait is clearly stuck.
void FinishHeldWork(Scene& scene) {
    RunFramesUntilWorkLands(scene, FixedFrameStep);
}

// Frames that redrew anything so far; a frame that leaves it as it was showed nothing new.
int ComposedFrames(Scene& scene) {
    const Renderer* renderer = scene.GetSystem<Renderer>();
    return renderer && renderer->Backend() ? renderer->Backend()->Stats().framesComposed : 0;
}

// A change the backend composes over several frames is not shown until its last: the frames on the
// way are not idle.
bool ComposingInSteps(Scene& scene) {
    const Renderer* renderer = scene.GetSystem<Renderer>();
    return renderer && renderer->Backend() && renderer->Backend()->ComposingInSteps();
}

// While it lives, every worker job that lands wakes the platform.
class WorkerWake {
public:
    WorkerWake(Scheduler& scheduler, Platform& platform) : scheduler_(scheduler) {
        scheduler_.SetWorkerWake([&platform] { platform.Wake(); });
    }
    ~WorkerWake() { scheduler_.SetWorkerWake(nullptr); }
    WorkerWake(const WorkerWake&) = delete;
    WorkerWake& operator=(const WorkerWake&) = delete;

private:
    Scheduler& scheduler_;
};

} // namespace

int RunFrames(Platform& platform, Scene& scene, ScriptRunner* runner) {
    TouchSystem& touches = *scene.GetSystem<TouchSystem>();
    Screen& screen = Screen::Of(scene);
    FrameStats& stats = FrameStats::Of(scene);
    AppQuit& quit = AppQuit::Of(scene);
    const WorkerWake wake(scene.GetScheduler(), platform);
    float seconds = FixedFrameStep;
    while (platform.PumpEvents(touches, screen)) {
        for (const std::filesystem::path& file : platform.TakeDroppedFiles())
            FileDrops::Of(scene).Drop(file);
        if (platform.TakeCloseRequest())
            quit.RequestClose();
        if (quit.IsQuitting())
            break;
        if (runner)
            if (std::optional<int> exit = runner->BeforeFrame()) {
                FinishHeldWork(scene);
                return *exit;
            }
        const int composed = ComposedFrames(scene);
        const auto start = std::chrono::steady_clock::now();
        scene.RunFrame(seconds);
        stats.Record(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        seconds =
            platform.EndFrame(scene.GetTime(), ComposedFrames(scene) == composed && !ComposingInSteps(scene));
    }
    FinishHeldWork(scene);
    return 0;
}

} // namespace engine
