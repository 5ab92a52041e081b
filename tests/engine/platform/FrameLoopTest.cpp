#include "engine/platform/FrameLoop.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Application.h"

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine::test {
namespace {

constexpr int Width = 64;
constexpr int Height = 48;

// A window that runs a set number of frames and writes down what the loop told it after each one.
class RecordingPlatform final : public Platform {
public:
    explicit RecordingPlatform(int frames) : frames_(frames) {}

    std::unique_ptr<RenderBackend> CreateBackend() override {
        return RenderBackend::CreateSoftware(Width, Height);
    }
    bool PumpEvents(TouchSystem&, Screen& screen) override {
        screen.SetSize(Width, Height);
        if (beforeFrame)
            beforeFrame(static_cast<int>(quiet.size()) + 1);
        return static_cast<int>(quiet.size()) < frames_;
    }
    float EndFrame(const Time&, bool wasQuiet) override {
        quiet.push_back(wasQuiet);
        return FixedFrameStep;
    }
    void Wake() override { ++wakes; }

    std::function<void(int frame)> beforeFrame; // the number of the frame about to run, from 1
    std::vector<bool> quiet;                    // per frame run
    int wakes = 0;

private:
    int frames_;
};

// A scene as the app makes it, drawing every frame on a small software backend, with one square
// whose colour the test sets.
struct LoopScene {
    explicit LoopScene(RecordingPlatform& platform) {
        AppOptions options;
        options.width = Width;
        options.height = Height;
        options.headless = true;
        options.drawFrames = true;
        options.silentAudio = true;
        InstallAppSystems(scene, options, platform.CreateBackend());
        scene.GetSystem<Renderer>()->AddOverlay(0, [this](DrawList& list) {
            list.Begin(nullptr).AddQuad({Vector2{8, 8}, Vector2{24, 8}, Vector2{24, 24}, Vector2{8, 24}},
                                        {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, color);
        });
    }
    Scene scene;
    Color color = Color::White();
};

TEST(FrameLoopTest, AFrameThatShowsNothingNewIsQuietAndAChangeIsNot) {
    RecordingPlatform platform(7);
    LoopScene loop(platform);
    // Frame 1 draws the first picture; frames 3 and 4 change the square, frame 6 puts it back.
    platform.beforeFrame = [&](int frame) {
        if (frame == 3 || frame == 4 || frame == 6)
            loop.color = frame == 6 ? Color::White() : Color{frame * 0.2f, 0, 0, 1};
    };
    EXPECT_EQ(RunFrames(platform, loop.scene, nullptr), 0);
    EXPECT_EQ(platform.quiet, (std::vector<bool>{false, true, false, false, true, false, true}));
}

// A backend whose uploads cost, as a GPU's: a new texture's copy is made, then goes up a band of rows
// a frame while a change is composed in steps, and nothing is composed meanwhile.
class CostlyUploads final : public RenderBackend {
public:
    int Width() const override { return engine::test::Width; }
    int Height() const override { return engine::test::Height; }
    std::int64_t StepUploadBytes() const override { return 64 * 4 * 16; }

private:
    void CreateTexture(const TextureBase&) override {}
    void UpdateTexture(const TextureBase&, RectInt) override {}
    void DestroyTexture(std::uint64_t) override {}
    void ClearRegion(RectInt, Color) override {}
    void Draw(const DrawBatch&, RectInt) override {}
    Image ReadFrame() override { return {}; }
    void EndFrame(std::span<const RectInt>) override {}
};

TEST(FrameLoopTest, TheFramesOfAChangeComposedInStepsAreNotQuietWhileOnlyUploading) {
    RecordingPlatform platform(9);
    Scene scene;
    AppOptions options;
    options.headless = options.drawFrames = options.silentAudio = true;
    options.width = Width;
    options.height = Height;
    auto owned = std::make_unique<CostlyUploads>();
    CostlyUploads& backend = *owned;
    InstallAppSystems(scene, options, std::move(owned));
    const auto sheet = std::make_shared<Texture>(Image(64, 64, {9, 9, 9, 255}));
    bool shown = false;
    scene.GetSystem<Renderer>()->AddOverlay(0, [&](DrawList& list) {
        if (shown)
            list.Begin(sheet.get())
                .AddQuad({Vector2{0, 0}, Vector2{64, 0}, Vector2{64, 48}, Vector2{0, 48}},
                         {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}, Color::White());
    });
    // Frame 3 shows the sheet, composed in steps: a frame making its copy, four of uploads, then the
    // composing.
    platform.beforeFrame = [&](int frame) {
        if (frame == 3) {
            shown = true;
            backend.ComposeInSteps(1);
        }
    };
    EXPECT_EQ(RunFrames(platform, scene, nullptr), 0);
    EXPECT_EQ(platform.quiet,
              (std::vector<bool>{false, true, false, false, false, false, false, true, true}));
}

// Waits once for a worker's job, which goes on until `gate` opens (at once without one).
class WorkerJob : public ComponentOf<WorkerJob> {
public:
    WorkerJob() = default;
    WorkerJob(const WorkerJob& other) : ComponentOf(other) {} // a copy runs no job
    std::shared_future<void> gate;
    bool landed = false;
    Task<> task;

protected:
    void Start() override { task = Run(); }

private:
    Task<> Run() {
        // A named awaiter: GCC 12 destroys a temporary one twice across the suspension, and with it
        // the gate it holds.
        RunOnWorker job([gate = gate] {
            if (gate.valid())
                gate.wait();
        });
        co_await job;
        landed = true;
    }
};

TEST(FrameLoopTest, AWorkerJobThatLandsWakesThePlatformOnceAndResumesInTheNextFrame) {
    RecordingPlatform platform(4);
    LoopScene loop(platform);
    WorkerJob* job = loop.scene.CreateObject("Job")->AddComponent<WorkerJob>();
    std::promise<void> release;
    job->gate = release.get_future().share();
    int wakesWhileRunning = -1, wakesOnceDone = -1;
    bool landedBeforeItsFrame = true;
    // The job starts in frame 1 and is let finish before frame 3.
    platform.beforeFrame = [&](int frame) {
        if (frame != 3)
            return;
        wakesWhileRunning = platform.wakes;
        release.set_value();
        loop.scene.GetScheduler().Workers().Drain();
        wakesOnceDone = platform.wakes;
        landedBeforeItsFrame = job->landed;
    };
    EXPECT_EQ(RunFrames(platform, loop.scene, nullptr), 0);
    EXPECT_EQ(wakesWhileRunning, 0);
    EXPECT_EQ(wakesOnceDone, 1);
    EXPECT_FALSE(landedBeforeItsFrame);
    EXPECT_TRUE(job->landed);
}

TEST(FrameLoopTest, AfterTheLoopAWorkerJobWakesNothing) {
    RecordingPlatform platform(1);
    LoopScene loop(platform);
    RunFrames(platform, loop.scene, nullptr);
    WorkerJob* job = loop.scene.CreateObject("Job")->AddComponent<WorkerJob>();
    loop.scene.RunFrame(FixedFrameStep);
    loop.scene.GetScheduler().Workers().Drain();
    loop.scene.RunFrame(FixedFrameStep);
    EXPECT_TRUE(job->landed);
    EXPECT_EQ(platform.wakes, 0);
}

} // namespace
} // namespace engine::test
