#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// No window and no events: frames are drawn by SDL's software renderer into memory at a fixed size,
// as fast as they can be made. Stops when the process is asked to (SIGINT, SIGTERM).
class HeadlessPlatform final : public Platform {
public:
    HeadlessPlatform(int width, int height);

    std::unique_ptr<RenderBackend> CreateBackend() override;
    bool PumpEvents(TouchSystem& touches, Screen& screen) override;
    float EndFrame(const Time& time, bool quiet) override;

private:
    int width_;
    int height_;
};

} // namespace engine
