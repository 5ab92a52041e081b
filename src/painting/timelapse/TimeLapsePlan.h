#pragma once

#include "painting/SerializableRecordedCommands.h"

#include <cstddef>
#include <vector>

namespace tintwell {

// When a time-lapse takes its frames: the painting plays at the replay's pace (the recorder's pass
// waits, at least a frame, after every `speedMultiplier`-th command of a stroke not undone), sped up
// to fit, so that the blank page, the painting and a pause on the finished page last at most
// MaxSeconds together.
struct TimeLapsePlan {
    static constexpr int FrameCentiseconds = 10;
    static constexpr int EndCentiseconds = 200; // the finished page stays this much longer
    static constexpr int MaxSeconds = 30;

    // Plans from the recorder's settings (speedMultiplier at least 1) and the frame time.
    static TimeLapsePlan For(const SerializableRecordedCommands& recording, int speedMultiplier,
                             float waitingSpeed, double frameSeconds = 1.0 / 60);

    // After the first, blank frame: how many commands of the recording have been given to the brushes
    // when each frame is taken, rising; the last is all of them.
    std::vector<std::size_t> frameEnds;
    // The replay's own length in seconds, and how many times faster the time-lapse plays it.
    double replaySeconds = 0;
    double speedUp = 1;

    // The whole animation's length in centiseconds.
    int Centiseconds() const;
};

} // namespace tintwell
