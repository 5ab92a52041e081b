/*
 * Runs the SDL window: opens it, feeds its events to the touch system and the screen, and paces
 * the frames. PumpEvents drains the queue, turning mouse and finger events into samples through
 * the pointer translator and storing close requests and dropped files until the Take methods
 * collect them. EndFrame sleeps for what is left of the frame and, in a quiet app, waits longer
 * for an event, which Wake can supply. The size fields are shared by the backend set-up and the
 * event handling.
 */
#include "engine/platform/sdl/SdlWindowPlatform.h"

#include "engine/gfx/Screen.h"
#include "engine/gfx/sdl/SdlRenderBackend.h"
#include "engine/input/TouchSystem.h"

#include <SDL.h>
#include <algorithm>
#include <utility>

namespace engine {

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Open(int width, int height, bool fullscreen,
                                                           std::string& error) {
    // SDL can make mouse events from touches and touches from the mouse; with both off, one press
    // does not arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The app answers a close itself, and holds the screen saver off only while a page is open.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display available (use --headless)";
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow("Tintwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // Balances the SDL_InitSubSystem above, since no object exists yet whose destructor would
        // do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the object owns the window and the video subsystem, and its destructor gives back
    // both.
    return std::unique_ptr<SdlWindowPlatform>(new SdlWindowPlatform(window));
}

SdlWindowPlatform::SdlWindowPlatform(SDL_Window* window)
    : window_(window), lastFrame_(SDL_GetPerformanceCounter()), wakeEvent_(SDL_RegisterEvents(1)) {}

SdlWindowPlatform::~SdlWindowPlatform() {
    // The window goes first, as it belongs to the video subsystem shut down next.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<RenderBackend> SdlWindowPlatform::CreateBackend() {
    return Adopt(SdlRenderBackend::CreateForWindow(window_));
}

std::unique_ptr<RenderBackend> SdlWindowPlatform::CreateSoftwareBackend() {
    return Adopt(SdlRenderBackend::CreateSoftwareForWindow(window_));
}

// The caller gets ownership and only a raw pointer stays here, so the backend must still exist
// whenever PumpEvents handles an exposed window.
std::unique_ptr<RenderBackend> SdlWindowPlatform::Adopt(std::unique_ptr<SdlRenderBackend> backend) {
    pixelWidth_ = backend->Width();
    pixelHeight_ = backend->Height();
    backend_ = backend.get();
    return backend;
}

void SdlWindowPlatform::UpdateSizes(Screen& screen) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth_, &pixelHeight_);
    // Falls back to the window size when SDL reports no pixel size, and then to 1, so that later
    // code never gets a zero.
    pixelWidth_ = std::max(1, pixelWidth_ ? pixelWidth_ : w);
    pixelHeight_ = std::max(1, pixelHeight_ ? pixelHeight_ : h);
    // The translator and the screen get the same pixel size together; otherwise pointer positions
    // would not match what is drawn.
    pointers_.SetSizes(w, h, pixelWidth_, pixelHeight_);
    screen.SetSize(pixelWidth_, pixelHeight_);
}

bool SdlWindowPlatform::PumpEvents(TouchSystem& touches, Screen& screen) {
    // Done before the first event, so positions are converted with the current size even if no
    // resize event came.
    UpdateSizes(screen);
    // The translator answers with nothing for input to be ignored, and this passes on the rest.
    auto send = [&](const auto& event) {
        if (event)
            touches.Enqueue(*event);
    };
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // The loop goes on after a quit, so events queued behind it are still handled before
            // false is returned.
            open = false;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F4 && (e.key.keysym.mod & KMOD_ALT))
                closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                closeRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                UpdateSizes(screen);
            // The window system may have lost what was shown; the next frame is drawn whole.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && backend_)
                backend_->Invalidate();
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                droppedFiles_.emplace_back(e.drop.file);
                // SDL leaves the string to the receiver of the event, so it is freed once copied.
                SDL_free(e.drop.file);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL made from a touch are skipped here as well, as the finger
            // events already carry that touch.
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const auto x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
                // Each of the two calls ignores the other's button, so at most one of them sends
                // something.
                send(pointers_.MouseButton(down, e.button.button, x, y));
                send(pointers_.SecondaryButton(down, e.button.button, x, y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                const auto x = static_cast<float>(e.motion.x), y = static_cast<float>(e.motion.y);
                send(pointers_.MouseMotion(x, y));
                send(pointers_.SecondaryMotion(x, y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // With flipped ("natural") scrolling SDL reports the opposite sign; negating it
                // keeps positive as away from the user.
                const float notches =
                    e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                touches.Enqueue(pointers_.Wheel(static_cast<float>(e.wheel.mouseX),
                                                static_cast<float>(e.wheel.mouseY), notches));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                const auto kind = e.type == SDL_FINGERDOWN ? RawPointerEvent::Kind::Down
                                  : e.type == SDL_FINGERUP ? RawPointerEvent::Kind::Up
                                                           : RawPointerEvent::Kind::Move;
                send(pointers_.Finger(kind, static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x,
                                      e.tfinger.y));
            }
            break;
        default:
            // The type is registered at run time and so cannot be a case label. Clearing the flag
            // lets the next Wake post again.
            if (e.type == wakeEvent_)
                wakePosted_ = false;
            break;
        }
    }
    return open;
}

bool SdlWindowPlatform::TakeCloseRequest() {
    // Reads and clears in one step, so each request is reported once, however many close events
    // came before.
    return std::exchange(closeRequested_, false);
}

std::vector<std::filesystem::path> SdlWindowPlatform::TakeDroppedFiles() {
    return std::exchange(droppedFiles_, {});
}

float SdlWindowPlatform::EndFrame(const Time& time, bool quiet) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured anew at each use, so the quiet wait below takes off the time already slept above.
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency; };
    if (time.targetFrameRate > 0) {
        // At 60 frames per second the target is about 16.7 ms; after 4 ms of work the sleep is 12
        // ms, as the cast drops the fraction. Rests of 1 ms or less are skipped.
        const double target = 1.0 / time.targetFrameRate;
        // Sleeping, not spinning: an idle window must cost next to nothing.
        if (const double rest = target - elapsed(); rest > 0.001)
            SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    // The event stays queued for the next PumpEvents: a touch is answered by the very next frame.
    if (quiet)
        if (const double rest = QuietWaitSeconds - elapsed(); rest > 0.001)
            SDL_WaitEventTimeout(nullptr, static_cast<int>(rest * 1000));
    // Taken after both waits, so the step returned covers the sleep as well as the work.
    const double seconds = elapsed();
    lastFrame_ = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a breakpoint) must not become one giant step.
    return static_cast<float>(std::min(seconds, 0.25));
}

void SdlWindowPlatform::Wake() {
    // SDL_RegisterEvents gives this value when no event type was left, and then there is nothing
    // to post. The exchange returns the old flag, so many calls between two pumps put a single
    // event in the queue.
    if (wakeEvent_ == static_cast<std::uint32_t>(-1) || wakePosted_.exchange(true))
        return;
    SDL_Event event{};
    event.type = wakeEvent_;
    // Anything but 1 means the event was not queued; without the reset no pump would clear the
    // flag and every later Wake would be skipped.
    if (SDL_PushEvent(&event) != 1)
        wakePosted_ = false;
}

} // namespace engine
