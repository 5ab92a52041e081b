/*
 * Runs the whole application from small JSON scripts and checks what comes out: exit codes, the
 * error text, screenshots, state dumps and recorded touches. The fixture's Run writes the script,
 * lets RunApplication build a known scene through a callback, and keeps the captured error text
 * and finger events for the test to read afterwards. Other tests call RunApplication themselves
 * with components whose coroutines sleep on a worker, to see how waiting, quitting and frame
 * timing treat unfinished work. Frames advance app time by 1/60 second, which is where the
 * expected frame numbers come from.
 */
#include "engine/platform/Application.h"

#include "engine/async/Awaiters.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/TouchSystem.h"
#include "engine/io/PngCodec.h"
#include "engine/platform/StateDump.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

// One touch event as a listener saw it. The position is in screen pixels counted from the bottom
// left, unlike script coordinates, which count from the top left.
struct FingerRecord {
    char what; // 'd'own, 'm'ove, 'u'p
    int frame;
    Vector2 position;
};

// Runs the headless app at 320 × 200 with a script. The scene: a main camera showing 10 world units
// of height (20 pixels per unit) and a red 80 × 40 pixel sprite "Red" centred at screen (200, 120)
// from the bottom-left, that is (200, 80) from the top-left.
class ApplicationTest : public ::testing::Test {
protected:
    // Returns the app's exit code and leaves the captured standard error in errors. The finger
    // list is not cleared here, so a second call in one test would append to it.
    int Run(const std::string& script, bool headless = true, bool drawFrames = false) {
        const auto path = folder.Path() / "script.json";
        std::ofstream(path) << script;
        AppOptions options;
        options.headless = headless;
        options.drawFrames = drawFrames;
        options.width = 320;
        options.height = 200;
        options.dataDir = folder.Path();
        options.scriptPath = path;
        ::testing::internal::CaptureStderr();
        const int code = RunApplication(options, [this, headless](Scene& scene, const AppOptions& given) {
            // Nothing above sets silentAudio; the app itself has to switch it on for a headless
            // run and leave it off for a window.
            EXPECT_EQ(given.silentAudio, headless);
            Object* camera = scene.CreateObject("Camera");
            camera->SetTag(Camera::MainCameraTag);
            camera->GetTransform().SetLocalPosition({0, 0, -10});
            camera->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
            Object* red = scene.CreateObject("Red", scene.CreateObject("Page"));
            // Two units right and one up at 20 pixels a unit is (40, 20) from the screen's centre
            // (160, 100), which gives (200, 120).
            red->GetTransform().SetLocalPosition({2, 1, 0});
            // 40 × 20 texture pixels at 10 a unit make 4 × 2 units, or 80 × 40 screen pixels.
            auto texture = std::make_shared<Texture>(Image(40, 20, {255, 0, 0, 255}));
            red->AddComponent<SpriteRenderer>()->sprite =
                Sprite::Create(texture, {0, 0, 40, 20}, {0.5f, 0.5f}, 10);
            auto* touches = scene.GetSystem<TouchSystem>();
            touches->enhancedTouchSupport.Enable();
            // Makes a listener that stamps each event with its kind and the current frame. It
            // holds the scene by reference, so it may be called only while the run's scene exists.
            auto record = [this, &scene](char what) {
                return [this, what, &scene](const Finger& f) {
                    fingers.push_back({what, scene.GetTime().frameCount, f.screenPosition});
                };
            };
            touches->onFingerDown.AddListener(record('d'));
            touches->onFingerMove.AddListener(record('m'));
            touches->onFingerUp.AddListener(record('u'));
            const Renderer& renderer = *scene.GetSystem<Renderer>();
            // The hook runs for each dump, so framesRendered is the backend's count at that
            // moment, not at the time the scene was built.
            StateDump::Of(scene).AddDumpHook([&renderer](nlohmann::json& state) {
                state["app"] = "probe";
                state["framesRendered"] = renderer.Backend()->Stats().framesRendered;
            });
        });
        errors = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // An absent or malformed file makes the parser throw, which fails the test, so call it only
    // after a run that should have written the file.
    nlohmann::json ReadJson(const char* name) const {
        std::ifstream in(folder.Path() / name);
        return nlohmann::json::parse(in);
    }

    // Holds the script and the app's data as well as the screenshots and dumps.
    TempFolder folder;
    std::vector<FingerRecord> fingers;
    std::string errors;
};

TEST_F(ApplicationTest, AScreenshotShowsTheSceneAtTheFramesSize) {
    const std::string shot = (folder.Path() / "shot.png").string();
    // The path is spliced between two raw strings, so it becomes a JSON string as it stands,
    // without escaping.
    ASSERT_EQ(Run(R"([{"frames": 2}, {"screenshot": ")" + shot + R"("}])"), 0) << errors;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const Image image = DecodePng(bytes);
    ASSERT_EQ(image.Width(), 320);
    ASSERT_EQ(image.Height(), 200);
    // The image also counts rows from the bottom: (200, 120) is the centre of the red sprite, and
    // (40, 40) lies well outside it and shows the camera's blue.
    EXPECT_EQ(image.GetPixel(200, 120), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(40, 40), (Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(ApplicationTest, WaitsCountFramesAndAppTimeAndTheDumpHasTheHooksFields) {
    const std::string dump = (folder.Path() / "state.json").string();
    ASSERT_EQ(
        Run(R"([{"frames": 3}, {"wait": 0.5}, {"dump": ")" + dump + R"("}, {"quit": true}, {"frames": 9}])"),
        0)
        << errors;
    const nlohmann::json state = ReadJson("state.json");
    // Three frames plus half a second at 60 frames a second is 3 + 30 = 33. The dump comes before
    // the quit, so the nine frames after it have no part in the number.
    EXPECT_EQ(state["frame"], 33);
    EXPECT_NEAR(state["time"].get<double>(), 33.0 / 60.0, 1e-4);
    EXPECT_EQ(state["app"], "probe");
}

TEST_F(ApplicationTest, EachDumpCountsTheFramesSinceThePreviousOneAndTheResidentMemory) {
    const std::string first = (folder.Path() / "first.json").string();
    const std::string second = (folder.Path() / "second.json").string();
    ASSERT_EQ(
        Run(R"([{"frames": 3}, {"dump": ")" + first + R"("}, {"frames": 5}, {"dump": ")" + second + R"("}])"),
        0)
        << errors;
    // The second dump reports 5 and not 8, because each dump starts the count again.
    const int expectedFrames[] = {3, 5};
    const char* files[] = {"first.json", "second.json"};
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json state = ReadJson(files[i]);
        const nlohmann::json& frames = state["frameStats"];
        EXPECT_EQ(frames["frames"], expectedFrames[i]) << state;
        EXPECT_GT(frames["p50Ms"].get<double>(), 0) << state;
        // Timings differ from machine to machine, so just their order is checked: the median, then
        // the 99th percentile, then the longest frame.
        EXPECT_LE(frames["p50Ms"].get<double>(), frames["p99Ms"].get<double>()) << state;
        EXPECT_LE(frames["p99Ms"].get<double>(), frames["maxMs"].get<double>()) << state;
        EXPECT_LE(frames["over16ms"].get<int>(), expectedFrames[i]) << state;
        EXPECT_GT(state["rssMiB"].get<double>(), 1.0) << state;
    }
}

TEST_F(ApplicationTest, DrawFramesDrawsEveryHeadlessFrameNotOnlyScreenshots) {
    const std::string dump = (folder.Path() / "state.json").string();
    for (const bool drawFrames : {false, true}) {
        // Each round overwrites the same dump, so it must be read before the next run.
        ASSERT_EQ(Run(R"([{"frames": 4}, {"dump": ")" + dump + R"("}])", true, drawFrames), 0) << errors;
        // A headless run advances its frames without drawing them unless asked, hence 0 against 4.
        EXPECT_EQ(ReadJson("state.json")["framesRendered"], drawFrames ? 4 : 0) << drawFrames;
    }
}

TEST_F(ApplicationTest, ATapPressesAndReleasesTheObjectsCentreInSeparateFrames) {
    ASSERT_EQ(Run(R"([{"tap": "Page/Red"}])"), 0) << errors;
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].what, 'd');
    EXPECT_EQ(fingers[1].what, 'u');
    // Down and up in one frame could be missed by code that looks at touches once a frame, so the
    // release has to come in a later one.
    EXPECT_LT(fingers[0].frame, fingers[1].frame);
    EXPECT_NEAR(fingers[0].position.x, 200, 1e-3f);
    EXPECT_NEAR(fingers[0].position.y, 120, 1e-3f);
}

TEST_F(ApplicationTest, TouchesAndDragsComeFromTheTopLeftAndArePaced) {
    ASSERT_EQ(Run(R"([{"touch": "down", "x": 10, "y": 20}, {"touch": "up", "x": 10, "y": 20},
                      {"drag": {"from": [100, 50], "to": [200, 150], "steps": 4, "seconds": 0.5}}])"),
              0)
        << errors;
    // Two events from the single touches, then the drag's down, four moves and up: 2 + 1 + 4 + 1 =
    // 8.
    ASSERT_EQ(fingers.size(), 8u);
    // Script y runs down from the top of a 200-pixel screen, so y = 20 arrives as 200 - 20 = 180.
    EXPECT_EQ(fingers[0].position, (Vector2{10, 180}));
    EXPECT_EQ(fingers[2].what, 'd');
    EXPECT_EQ(fingers[2].position, (Vector2{100, 150}));
    for (int i = 3; i < 7; ++i)
        EXPECT_EQ(fingers[i].what, 'm');
    // The second of four steps is halfway: (150, 100) from the top left, which is also 100 from
    // the bottom.
    EXPECT_EQ(fingers[4].position, (Vector2{150, 100}));
    EXPECT_EQ(fingers[6].position, (Vector2{200, 50}));
    EXPECT_EQ(fingers[7].what, 'u');
    // Half a second is 30 frames between the press and the last move; one frame either way is
    // allowed for rounding.
    EXPECT_NEAR(fingers[6].frame - fingers[2].frame, 30, 1);
}

TEST_F(ApplicationTest, DragOverCrossesTheObjectsBounds) {
    ASSERT_EQ(Run(R"([{"drag_over": "Red", "steps": 3, "seconds": 0}])"), 0) << errors;
    // A press, one move for each of the 3 steps, and a release.
    ASSERT_EQ(fingers.size(), 5u);
    // The sprite spans x from 160 to 240. The drag starts and ends 16 pixels inside, a fifth of
    // its 80-pixel width, and stays at the height of its centre.
    EXPECT_NEAR(fingers.front().position.x, 160 + 16, 1e-3f);
    EXPECT_NEAR(fingers.back().position.x, 240 - 16, 1e-3f);
    EXPECT_NEAR(fingers.back().position.y, 120, 1e-3f);
}

// The message is a piece of the expected error text, not the whole of it.
struct Failure {
    const char* script;
    const char* message;
};

// Joins the fixture's Run with a table of scripts, so each row becomes a test of its own.
class ApplicationFailureTest : public ApplicationTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(ApplicationFailureTest, StopsWithOneLineAndANonZeroExit) {
    const std::string shot = (folder.Path() / "never.png").string();
    EXPECT_NE(Run(GetParam().script), 0);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the prefix.
    EXPECT_EQ(errors.rfind("tintwell: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

// Steps are numbered from 1 in the messages, so the second entry of a script is "step 2". Camera
// does exist in the scene but has no sprite to drag over, and the last script breaks off in the
// middle of its JSON.
INSTANTIATE_TEST_SUITE_P(
    Table, ApplicationFailureTest,
    ::testing::Values(
        Failure{R"([{"frames": 1}, {"fly": true}])", "step 2: unknown step \"fly\""},
        Failure{R"([{"frames": 1}, {"tap": "Nobody"}])", "step 2 (tap): no active object named 'Nobody'"},
        Failure{R"([{"drag_over": "Camera"}])", "object 'Camera' is not on screen"},
        Failure{R"([{"frames": 1}, {"screenshot": "/no/such/folder/x.png"}])", "step 2 (screenshot)"},
        Failure{R"([{"wait": 1)", "malformed JSON"}));

// Sets SDL's video driver for one test.
class VideoDriver {
public:
    // Has to exist before the app starts SDL's video, which reads the variable then. The old value
    // is copied into a string because setenv may invalidate the pointer from getenv.
    explicit VideoDriver(const char* driver) {
        if (const char* previous = std::getenv("SDL_VIDEODRIVER"))
            kept_ = previous;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    // An empty kept_ means the variable was not set before, so it is removed rather than set to an
    // empty value, which is a different state.
    ~VideoDriver() {
        if (kept_)
            setenv("SDL_VIDEODRIVER", kept_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> kept_;
};

TEST_F(ApplicationTest, AWindowRunTakesTheSameScreenshot) {
    // SDL's dummy driver gives a window without needing a display, so the windowed path can run on
    // a machine with no screen.
    VideoDriver dummy("dummy");
    const std::string shot = (folder.Path() / "window.png").string();
    ASSERT_EQ(Run(R"([{"frames": 2}, {"screenshot": ")" + shot + R"("}])", false), 0) << errors;
    std::ifstream in(shot, std::ios::binary);
    const Image image = DecodePng(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
    ASSERT_EQ(image.Width(), 320);
    ASSERT_EQ(image.Height(), 200);
    EXPECT_EQ(image.GetPixel(200, 120), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(40, 40), (Rgba8{0, 0, 255, 255}));
}

// Waits on a worker for a while, then writes a file back on the main thread, as a save encodes its
// next file after the first is written; holds the app open meanwhile.
class SlowSave : public ComponentOf<SlowSave> {
public:
    SlowSave() = default;
    SlowSave(const SlowSave& other) : ComponentOf(other), file(other.file) {} // a copy runs no save
    std::filesystem::path file;
    // Kept as a member so that the task stays with the component instead of ending as a temporary
    // in Start.
    Task<> task;

protected:
    void Start() override { task = Save(); }

private:
    Task<> Save() {
        // The hold is a local of the coroutine, so it lives on through the wait and is let go when
        // Save finishes, after the file is written.
        const std::shared_ptr<void> hold = WorkInProgress::Of(GetScene()).Hold();
        RunOnWorker wait([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        co_await wait;
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the hold is released.
        std::ofstream(file) << "saved";
    }
};

TEST(ApplicationQuitTest, HeldWorkFinishesBeforeTheAppEnds) {
    TempFolder folder;
    const auto script = folder.Path() / "script.json";
    // The quit comes after one frame, long before the 200 ms job is done, so nothing but the hold
    // can keep the app open for the file.
    std::ofstream(script) << R"([{"frames": 1}, {"quit": true}])";
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path();
    options.scriptPath = script;
    const auto saved = folder.Path() / "saved.txt";
    const int code = RunApplication(options, [&](Scene& scene, const AppOptions&) {
        // Start may run at any time after this, since Save does not read the path until its worker
        // job is back.
        scene.CreateObject("Saver")->AddComponent<SlowSave>()->file = saved;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(saved)) << "the app ended before the held work";
}

// The window's close, as the system sends it, while a save is held: the save still lands.
class CloseTheWindow : public ComponentOf<CloseTheWindow> {
protected:
    // SDL copies the event into its queue, so the local may go away at once. The app then meets it
    // in its normal event handling.
    void Start() override {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
};

TEST(ApplicationQuitTest, ClosingTheWindowDuringASaveKeepsThePainting) {
    TempFolder folder;
    AppOptions options;
    options.width = 320;
    options.height = 200;
    options.dataDir = folder.Path();
    const auto saved = folder.Path() / "saved.txt";
    // There is no script here: the pushed close event is what ends the run.
    const int code = RunApplication(options, [&](Scene& scene, const AppOptions&) {
        scene.CreateObject("Saver")->AddComponent<SlowSave>()->file = saved;
        scene.CreateObject("Closer")->AddComponent<CloseTheWindow>();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(saved)) << "the window closed before the held save";
}

// A thumbnail-like read (one worker job, nothing held) and a save-like chain (held, two worker jobs with a
// frame between them), both started in the first frame; each job takes longer than many frames.
class SlowJobs : public ComponentOf<SlowJobs> {
public:
    SlowJobs() = default;
    SlowJobs(const SlowJobs& other) : ComponentOf(other) {} // a copy runs no jobs
    bool read = false;
    // The frame in which the read resumed, which tells a job that landed in its turn from one that
    // was left until the wait ended.
    int readFrame = 0;
    bool chained = false;
    Task<> readTask, chainTask;

protected:
    void Start() override {
        readTask = Read();
        chainTask = Chain();
    }

private:
    static void Slowly() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }
    // Takes no hold, so it shows that a wait also lets ordinary worker jobs finish.
    Task<> Read() {
        RunOnWorker job(Slowly);
        co_await job;
        read = true;
        readFrame = GetScene().GetTime().frameCount;
    }
    Task<> Chain() {
        // Taken before the first job and kept to the end, so it covers the frame between the jobs,
        // when no worker is busy and the chain could look finished.
        const std::shared_ptr<void> hold = WorkInProgress::Of(GetScene()).Hold();
        RunOnWorker first(Slowly);
        co_await first;
        co_await NextFrame();
        RunOnWorker second(Slowly);
        co_await second;
        chained = true;
    }
};

TEST(ApplicationWaitTest, AWaitHoldsUntilPendingWorkHasLandedAfterAsManyFramesOnAnyMachine) {
    TempFolder folder;
    const auto script = folder.Path() / "script.json";
    const auto dump = folder.Path() / "state.json";
    // A wait of 0.1 is 6 frames, which a headless run could pass well before a 150 ms job ends;
    // the flags in the dump are true only if the wait held for the jobs.
    std::ofstream(script) << R"([{"frames": 1}, {"wait": 0.1}, {"dump": ")" + dump.string() + R"("}])";
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.Path();
    options.scriptPath = script;
    const int code = RunApplication(options, [&](Scene& scene, const AppOptions&) {
        SlowJobs* jobs = scene.CreateObject("Jobs")->AddComponent<SlowJobs>();
        StateDump::Of(scene).AddDumpHook([jobs](nlohmann::json& state) {
            state["read"] = jobs->read;
            state["readFrame"] = jobs->readFrame;
            state["chained"] = jobs->chained;
        });
    });
    ASSERT_EQ(code, 0);
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_TRUE(state["read"]);
    EXPECT_TRUE(state["chained"]) << "held work is waited for across its frame waits";
    EXPECT_EQ(state["readFrame"], 2) << "a job lands in the frame after it began, not when the wait ends";
    // The chain: resumed in frame 2, its frame wait in 3, its second job resumed in 4, all inside the
    // wait's 6 frames after the first.
    EXPECT_EQ(state["frame"], 7);
}

// Where main-thread work can follow a worker job, as a page's copy and upload follow its decode.
enum class After { Job, JobAndFrameWait, ChildTasksJob };

// After a worker job, busy main-thread work whose length it measures itself.
class BusyContinuation : public ComponentOf<BusyContinuation> {
public:
    BusyContinuation() = default;
    BusyContinuation(const BusyContinuation& other) : ComponentOf(other), after(other.after) {} // no task
    // Read as soon as the task starts, so it must be set before Start runs; the test does so while
    // building the scene.
    After after = After::Job;
    // Stays 0 until the busy work has finished, which is how the test knows whether it ran at all.
    double busyMs = 0;
    Task<> task;

protected:
    void Start() override { task = Continue(); }

private:
    static void Sleep() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
    // Waiting on this child task makes the parent continue by way of the child rather than
    // straight from the worker job.
    static Task<> Job() {
        RunOnWorker job(Sleep);
        co_await job;
    }
    Task<> Continue() {
        if (after == After::ChildTasksJob) {
            co_await Job();
        } else {
            RunOnWorker job(Sleep);
            co_await job;
            if (after == After::JobAndFrameWait)
                co_await NextFrame();
        }
        const auto start = std::chrono::steady_clock::now();
        // Spins rather than sleeps, so the main thread really is occupied for 40 ms.
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(40)) {
        }
        // Measured again because the loop may overrun 40 ms if the thread is held up; the frame
        // has to cover the real length.
        busyMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// A wait lets the workers finish outside the frames, standing in for time passing; what the main thread
// does once a job is back is the app's own work and must show in a frame, as it would in a window.
TEST(ApplicationFrameStatsTest, MainThreadWorkAfterAWorkerJobIsInsideAMeasuredFrame) {
    for (const After after : {After::Job, After::JobAndFrameWait, After::ChildTasksJob}) {
        TempFolder folder;
        const auto script = folder.Path() / "script.json";
        const auto dump = folder.Path() / "state.json";
        std::ofstream(script) << R"([{"frames": 1}, {"wait": 0.1}, {"dump": ")" + dump.string() + R"("}])";
        AppOptions options;
        options.headless = true;
        options.drawFrames = true;
        options.width = 320;
        options.height = 200;
        options.dataDir = folder.Path();
        options.scriptPath = script;
        // Copied out by the dump hook, because the component belongs to the scene of the run and
        // must not be read after it.
        double busyMs = 0;
        const int code = RunApplication(options, [&](Scene& scene, const AppOptions&) {
            BusyContinuation* busy = scene.CreateObject("Busy")->AddComponent<BusyContinuation>();
            busy->after = after;
            StateDump::Of(scene).AddDumpHook([&busyMs, busy](nlohmann::json&) { busyMs = busy->busyMs; });
        });
        ASSERT_EQ(code, 0);
        std::ifstream in(dump);
        const nlohmann::json stats = nlohmann::json::parse(in)["frameStats"];
        // With 0 the comparison below would pass without proving anything.
        ASSERT_GT(busyMs, 0) << "the work had not run by the dump: " << static_cast<int>(after);
        // A frame that left the continuation out would be shorter than the work itself, so the
        // longest frame must be at least as long.
        EXPECT_GE(stats["maxMs"].get<double>(), busyMs) << stats << " " << static_cast<int>(after);
    }
}

TEST(ApplicationWindowTest, WithoutADisplayItSaysSoInOneLine) {
    VideoDriver missing("no-such-driver");
    ::testing::internal::CaptureStderr();
    const int code =
        RunApplication(AppOptions{}, [](Scene&, const AppOptions&) { FAIL() << "built a scene"; });
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(code, 0);
    EXPECT_EQ(errors, "tintwell: no display available (use --headless)\n");
}

} // namespace
} // namespace engine::test
