#pragma once

#include "engine/core/Scene.h"

#include <vector>

namespace engine {

// Real times of the frames run since the last Take: what a script reads to see how smooth a scenario
// was. The app loop records each frame's work (input to present), not the pacing wait after it.
class FrameStats : public SceneSystem {
public:
    struct Summary {
        int frames = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        double maxMs = 0;
        int over16ms = 0; // frames longer than one 60 Hz refresh (16.7 ms)
    };

    static FrameStats& Of(Scene& scene);

    void Record(double milliseconds) { times_.push_back(milliseconds); }
    // The summary of the frames recorded so far; the next one starts empty.
    Summary Take();

private:
    std::vector<double> times_;
};

} // namespace engine
