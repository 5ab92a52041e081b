/*
 * Feeds the frame loop a constant screen size and step without waiting, until a signal ends the
 * run.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/gfx/Screen.h"

#include <atomic>
#include <csignal>

namespace engine {

namespace {

// Global because a signal handler gets no object, and atomic because it can interrupt the thread
// that reads it at any point.
std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) {
    interrupted = true;
}

} // namespace

HeadlessPlatform::HeadlessPlatform(int width, int height) : width_(width), height_(height) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

std::unique_ptr<RenderBackend> HeadlessPlatform::CreateBackend() {
    return RenderBackend::CreateSoftware(width_, height_);
}

bool HeadlessPlatform::PumpEvents(TouchSystem&, Screen& screen) {
    screen.SetSize(width_, height_);
    return !interrupted;
}

float HeadlessPlatform::EndFrame(const Time& time, bool) {
    return time.fixedStep.value_or(1.0f / 60.0f);
}

} // namespace engine
