#pragma once

#include "engine/platform/Platform.h"
#include "engine/platform/PointerTranslator.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class SdlRenderBackend;
}

namespace engine {

// The desktop window: a resizable SDL window titled "Tintwell", its renderer (GPU when there is
// one), and the event pump: the left mouse button and fingers become pointer samples for the touch
// system, the wheel and the right button's drags its mouse events (SDL's own touch-to-mouse and
// mouse-to-touch copies are turned off so nothing arrives twice), a resize updates the screen, and a
// close of the window (its close button, or Alt+F4 where no window manager takes it) is a close
// request for the app to answer; the system's own quit (a signal, the session ending) quits. Frames
// are paced to the target frame rate; after a frame that showed nothing new the window sleeps until
// an event or a Wake comes, looking again a few times a second for what time alone changes.
class SdlWindowPlatform final : public Platform {
public:
    // Null with `error` set when there is no display or the window cannot be opened.
    static std::unique_ptr<SdlWindowPlatform> Open(int width, int height, bool fullscreen,
                                                   std::string& error);
    ~SdlWindowPlatform() override;

    std::unique_ptr<RenderBackend> CreateBackend() override;
    // SDL's software renderer drawing the window's frames even where there is a GPU: for measuring
    // against a software reference.
    std::unique_ptr<RenderBackend> CreateSoftwareBackend();
    bool PumpEvents(TouchSystem& touches, Screen& screen) override;
    bool TakeCloseRequest() override;
    std::vector<std::filesystem::path> TakeDroppedFiles() override;
    float EndFrame(const Time& time, bool quiet) override;
    void Wake() override;

    // The longest a quiet frame waits for an event before the next frame runs anyway.
    static constexpr double QuietWaitSeconds = 0.05;

private:
    explicit SdlWindowPlatform(SDL_Window* window);
    void UpdateSizes(Screen& screen);
    std::unique_ptr<RenderBackend> Adopt(std::unique_ptr<SdlRenderBackend> backend);

    SDL_Window* window_;
    PointerTranslator pointers_;
    std::uint64_t lastFrame_;
    std::vector<std::filesystem::path> droppedFiles_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    RenderBackend* backend_ = nullptr; // the backend it made, owned by the renderer
    std::uint32_t wakeEvent_;          // SDL's event type of a Wake, or (Uint32)-1 with none to spare
    std::atomic<bool> wakePosted_{false};
    bool closeRequested_ = false;
};

} // namespace engine
