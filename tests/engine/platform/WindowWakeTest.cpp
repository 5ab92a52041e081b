/*
 * Checks that wakes sent to an SDL window from another thread merge into one queued event, which
 * stays queued through a quiet frame's wait and is taken by the next PumpEvents. SDL's event queue
 * is the state that the window, the waking thread and the counting helper share.
 */
#include "engine/core/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/input/TouchSystem.h"
#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace engine::test {
namespace {

// Counts without taking: given a null buffer and SDL_PEEKEVENT, SDL returns how many events of the
// user range are queued and removes none.
int QueuedWakes() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_LASTEVENT);
}

// A quiet frame's wait ends at the first queued event and leaves it queued; a Wake is such an event.
TEST(WindowWakeTest, AWakeFromAnyThreadQueuesOneEventUntilTheNextPumpTakesIt) {
    std::string error;
    std::unique_ptr<SdlWindowPlatform> window = SdlWindowPlatform::Open(64, 48, false, error);
    ASSERT_TRUE(window) << error;
    Scene scene;
    TouchSystem& touches = scene.AddSystem(std::make_unique<TouchSystem>(scene));
    Screen& screen = Screen::Of(scene);
    ASSERT_TRUE(window->PumpEvents(touches, screen));
    ASSERT_EQ(QueuedWakes(), 0);

    std::thread([&] {
        window->Wake();
        window->Wake();
    }).join();
    EXPECT_EQ(QueuedWakes(), 1) << "wakes before the next frame are one";
    window->EndFrame(scene.GetTime(), true);
    EXPECT_EQ(QueuedWakes(), 1) << "the wait leaves the event for the frame";

    ASSERT_TRUE(window->PumpEvents(touches, screen));
    EXPECT_EQ(QueuedWakes(), 0);
    window->Wake();
    EXPECT_EQ(QueuedWakes(), 1) << "a wake after the frame took the last one wakes again";
}

} // namespace
} // namespace engine::test
