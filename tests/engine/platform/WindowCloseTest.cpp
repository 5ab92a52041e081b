#include "engine/core/AppQuit.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/services/ScreenSaver.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <functional>
#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Calls `atFrame` with the frame's number from inside each frame of a window run.
class EachFrame : public ComponentOf<EachFrame> {
public:
    std::function<void(int frame)> atFrame;

protected:
    void Update() override {
        if (atFrame)
            atFrame(GetScene().GetTime().frameCount);
    }
};

// What the window system sends: its close button, Alt+F4 where no window manager takes it, and the
// system's own quit (a signal, the session ending).
void Post(const char* what) {
    SDL_Event event{};
    if (std::string_view(what) == "close") {
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
    } else if (std::string_view(what) == "alt+f4") {
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F4;
        event.key.keysym.mod = KMOD_LALT;
    } else {
        event.type = SDL_QUIT;
    }
    SDL_PushEvent(&event);
}

struct WindowRun {
    int code = -1;
    int frames = 0; // the last frame run
    int asked = 0;  // close requests the app was given
};

// A window run (SDL's dummy video driver in the suite) that posts `posts[i]` at frame 2 + 3 i and, when
// the app takes close requests, quits by itself at frame 20.
WindowRun RunWindow(bool kiosk, std::vector<const char*> posts) {
    TempFolder folder;
    AppOptions options;
    options.width = 320;
    options.height = 200;
    options.dataDir = folder.Path();
    options.kiosk = kiosk;
    options.fullscreen = kiosk;
    WindowRun run;
    run.code = RunApplication(options, [&](Scene& scene, const AppOptions& given) {
        AppQuit& quit = AppQuit::Of(scene);
        quit.takesCloseRequests = given.kiosk;
        quit.onCloseRequested.AddListener([&run] { ++run.asked; });
        scene.CreateObject("Poster")->AddComponent<EachFrame>()->atFrame = [&, posts](int frame) {
            run.frames = frame;
            for (std::size_t i = 0; i < posts.size(); ++i)
                if (frame == 2 + 3 * static_cast<int>(i))
                    Post(posts[i]);
            if (frame == 20)
                AppQuit::Of(scene).Quit();
        };
    });
    return run;
}

TEST(WindowCloseTest, AKioskIsAskedAtTheWindowsCloseAndAltF4AndGoesOnUntilItQuits) {
    const WindowRun run = RunWindow(true, {"close", "alt+f4", "close"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.asked, 3);
    EXPECT_EQ(run.frames, 20) << "the app ended when it said so, not at a close";
}

TEST(WindowCloseTest, ElsewhereAClosePlainlyQuitsAndTheSystemsQuitAlwaysDoes) {
    struct Case {
        const char* what;
        bool kiosk;
        const char* post;
    };
    for (const Case& c : {Case{"the window's close", false, "close"}, Case{"Alt+F4", false, "alt+f4"},
                          Case{"the system's quit in a kiosk", true, "quit"}}) {
        const WindowRun run = RunWindow(c.kiosk, {c.post});
        EXPECT_EQ(run.code, 0) << c.what;
        EXPECT_EQ(run.asked, 0) << c.what;
        EXPECT_LE(run.frames, 4) << c.what;
    }
}

TEST(WindowScreenSaverTest, HoldingTheScreenSaverOffTellsTheSystem) {
    TempFolder folder;
    AppOptions options;
    options.width = 320;
    options.height = 200;
    options.dataDir = folder.Path();
    std::vector<bool> enabled;
    const int code = RunApplication(options, [&](Scene& scene, const AppOptions&) {
        scene.CreateObject("Holder")->AddComponent<EachFrame>()->atFrame = [&](int frame) {
            ScreenSaver& screenSaver = ScreenSaver::Of(scene);
            enabled.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
            if (frame == 1)
                screenSaver.SetHeldOff(true);
            if (frame == 2)
                screenSaver.SetHeldOff(false);
            if (frame == 3)
                AppQuit::Of(scene).Quit();
        };
    });
    EXPECT_EQ(code, 0);
    // Allowed at first (SDL's own start holds it off), off while held, allowed again.
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
}

} // namespace
} // namespace engine::test
