#pragma once

#include <optional>

namespace engine {

// Frame timing. In fixed-step mode (headless runs, tests) every frame advances by the same step.
struct Time {
    float deltaTime = 0;         // scaled seconds of the current frame
    float unscaledDeltaTime = 0; // real seconds of the current frame
    double time = 0;             // scaled seconds since start, at the start of this frame
    double unscaledTime = 0;
    float timeScale = 1;
    int frameCount = 0;
    int targetFrameRate = 60; // the app loop paces to it; -1 runs as fast as it can
    std::optional<float> fixedStep;

    void Advance(float realSeconds) {
        float step = fixedStep ? *fixedStep : realSeconds;
        unscaledDeltaTime = step;
        deltaTime = step * timeScale;
        unscaledTime += step;
        time += deltaTime;
        ++frameCount;
    }
};

} // namespace engine
